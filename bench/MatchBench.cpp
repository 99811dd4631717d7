#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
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

// Every allocation of the bench binary is counted, so a frame's allocations can be read.
namespace {
std::atomic<long long> g_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
// The replaced operator new allocates with malloc, so free is the matching release; GCC cannot
// tell and warns.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
// The match proper: from Play, once the countdown has done the set-up work, until the match
// ends. Its frames must not allocate.
constexpr double kSteadyAfterSeconds = 0;
constexpr int kMaxFrames = 18000;

// One arena match headless at a fixed step, the autopilot driving with the first saw, as a
// player past the tutorial. Reports the simulated frame cost, the real-time factor, the heap
// allocations per frame of the match proper and the peak memory of the process.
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
        double playStart = -1;
        for (int frame = 0; frame < kMaxFrames; ++frame) {
            const game::GameManager* manager = game::GameManager::Instance();
            if (!manager) break;
            if (manager->CheckState(game::GameState::Pause)) break;
            if (playStart < 0 && manager->CheckState(game::GameState::Play)) playStart = world.time().time;
            autopilot.Update();
            const long long before = g_allocations.load(std::memory_order_relaxed);
            const auto start = std::chrono::steady_clock::now();
            world.RunFrame(kFrameTime);
            const auto spent = std::chrono::steady_clock::now() - start;
            const long long allocations = g_allocations.load(std::memory_order_relaxed) - before;
            frameMs.push_back(std::chrono::duration<float, std::milli>(spent).count());
            if (frame == 0) firstFrameMs = frameMs.back();
            if (frameMs.back() > worstMs) {
                worstMs = frameMs.back();
                worstFrame = frame;
            }
            if (playStart >= 0 && world.time().time - playStart > kSteadyAfterSeconds) {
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
