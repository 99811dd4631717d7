#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/SimStats.h"
#include "app/autopilot/Autopilot.h"
#include "flow/GameManager.h"
#include "flow/PrefsKeys.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/PrefsStore.h"
#include "platform/services/ServicesSystem.h"
#include "scenes/BuildList.h"
#include "scenes/arena/ArenaScene.h"
#include "support/AllocationCounter.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int kMaxFrames = 18000;
// Tracing starts in the countdown's last half second (it counts three seconds), so the frame
// that hands over to Play is traced without the whole countdown's set-up.
constexpr double kTraceFromSeconds = 2.5;

// One arena match headless at a fixed step, the autopilot driving with the first saw, as a
// player past the tutorial. Reports the simulated frame cost, the real-time factor, the heap
// allocations per frame of the match proper (from the frame the countdown hands over to Play
// until the match ends; the frame's own thread only: the store's and the audio's threads run
// beside it) and the peak memory of the process. BLOCKWRECK_TRACE_ALLOCS=1 prints the call
// stack of each allocation from the countdown's last half second on.
void BM_ArenaMatch(benchmark::State& state) {
    const uint32_t seed = static_cast<uint32_t>(state.range(0));
    std::vector<float> frameMs;
    frameMs.reserve(kMaxFrames);
    float firstFrameMs = 0;
    // The slowest frame of all, the arena's first frames and their set-up included.
    float worstMs = 0;
    int worstFrame = -1;
    long long steadyFrames = 0, steadyAllocations = 0, framesAllocating = 0, worstAllocations = 0;
    // The slowest frame of the match proper, and which frame it was (from the arena's first).
    float steadyWorstMs = 0;
    int steadyWorstFrame = -1;
    const char* traceEnv = std::getenv("BLOCKWRECK_TRACE_ALLOCS");
    const bool trace = traceEnv && std::strcmp(traceEnv, "1") == 0;
    for (auto _ : state) {
        engine::World world(engine::WorldOptions{seed});
        auto& services = world.System<engine::ServicesSystem>();
        services.prefs().SetInt(game::keys::FrontArmor, 1);
        services.prefs().SetInt(game::keys::TipScene, 1);
        world.System<engine::InputSystem>();
        // Headless, as the game's own runs: cameras and effects still update.
        world.System<engine::RenderSystem>();
        world.SetBuildList(game::BuildList());
        app::Autopilot autopilot(world);
        world.LoadSceneNow(world.SceneIndexOf(game::ArenaScene::kName));
        bool playing = false;
        for (int frame = 0; frame < kMaxFrames; ++frame) {
            const game::GameManager* manager = game::GameManager::Instance();
            if (!manager) break;
            if (manager->CheckState(game::GameState::Pause)) break;
            autopilot.Update();
            testing_support::AllocationCounter::SetTracing(
                trace && (playing || world.time().time > kTraceFromSeconds));
            long long allocations = 0;
            const auto start = std::chrono::steady_clock::now();
            {
                const testing_support::AllocationCounter counter;
                world.RunFrame(kFrameTime);
                allocations = counter.count();
            }
            const auto spent = std::chrono::steady_clock::now() - start;
            frameMs.push_back(std::chrono::duration<float, std::milli>(spent).count());
            if (frame == 0) firstFrameMs = frameMs.back();
            if (frameMs.back() > worstMs) {
                worstMs = frameMs.back();
                worstFrame = frame;
            }
            // The frame that switched to Play counts: the match proper starts inside it.
            const game::GameManager* after = game::GameManager::Instance();
            playing = playing || (after && after->CheckState(game::GameState::Play));
            if (playing) {
                ++steadyFrames;
                steadyAllocations += allocations;
                framesAllocating += allocations > 0;
                worstAllocations = std::max(worstAllocations, allocations);
                if (frameMs.back() > steadyWorstMs) {
                    steadyWorstMs = frameMs.back();
                    steadyWorstFrame = frame;
                }
            }
        }
    }
    const app::SimStats sim = app::SimStats::From(frameMs, static_cast<double>(frameMs.size()) * kFrameTime);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["frames"] = static_cast<double>(frameMs.size());
    state.counters["frameMsMean"] = sim.frameMsMean;
    state.counters["frameMsP99"] = sim.frameMsP99;
    state.counters["frameMsMax"] = sim.frameMsMax;
    state.counters["worstFrame"] = worstFrame;
    state.counters["steadyFrameMsMax"] = steadyWorstMs;
    state.counters["steadyWorstFrame"] = steadyWorstFrame;
    state.counters["firstFrameMs"] = firstFrameMs;
    state.counters["realtimeFactor"] = sim.realtimeFactor;
    state.counters["allocsPerFrame"] = steadyFrames ? static_cast<double>(steadyAllocations) / steadyFrames : 0;
    state.counters["framesAllocating%"] = steadyFrames ? 100.0 * framesAllocating / steadyFrames : 0;
    state.counters["worstFrameAllocs"] = static_cast<double>(worstAllocations);
    state.counters["peakRssMB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

BENCHMARK(BM_ArenaMatch)->Arg(1)->Arg(2)->Arg(3)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
