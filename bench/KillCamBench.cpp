#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "app/autopilot/Autopilot.h"
#include "app/journal/JournalRecorder.h"
#include "app/killcam/KillCam.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/PrefsStore.h"
#include "platform/services/ServicesSystem.h"
#include "scenes/BuildList.h"
#include "scenes/arena/ArenaScene.h"

namespace {

namespace fs = std::filesystem;
// This thread's CPU time: a shared machine's load shows less in it than on the wall clock.
struct Clock {
    static double now() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return 1e3 * static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_nsec);
    }
};

double Ms(double since) { return Clock::now() - since; }

// What a frame of the match costs while the kill-cam's second world follows it (one frame of
// its own each), against the same match without a kill-cam; what building the second world
// adds to the match's load frame; the worst frame while the kill-cam shows; and the scene
// switch that drops it. The autopilot plays a match its car loses in about 25 s (seed 1, no bought
// health), as `blockwreck --autoplay` would in a window.
void Match(benchmark::State& state, bool killCam) {
    const fs::path folder =
        fs::temp_directory_path() / ("blockwreck-bench-killcam-" + std::to_string(::getpid()));
    double load = 0, worst = 0, total = 0, worstShown = 0, drop = 0, worstAt = 0, over = 0;
    int64_t frames = 0;
    // The match without a kill-cam is timed over the frames the one with it took to the knock-out.
    static int knockOut = 3000;
    for (auto _ : state) {
        fs::remove_all(folder);
        engine::World world(engine::WorldOptions{1});
        auto& services = world.System<engine::ServicesSystem>();
        services.UseDataFolder(folder);
        services.prefs().SetInt("TipScene", 1);
        services.prefs().SetInt("FrontArmor", 1);
        services.prefs().SetInt("BoughtHealth", -6);
        world.System<engine::InputSystem>();
        world.System<engine::RenderSystem>();
        world.SetBuildList(game::BuildList());
        auto* recorder = app::JournalRecorder::InstallIn(world, 1);
        app::KillCam* cam = killCam ? app::KillCam::InstallIn(world, recorder) : nullptr;
        app::Autopilot autopilot(world);
        auto start = Clock::now();
        world.LoadSceneNow(world.SceneIndexOf(game::ArenaScene::kName));
        load = Ms(start);
        worst = total = worstShown = drop = over = 0;
        frames = 0;
        // Up to the knock-out, or as long without a kill-cam.
        for (int i = 0; i < (cam ? 3000 : knockOut) && !(cam && cam->shown() > 0); ++i) {
            world.MakeCurrent();
            autopilot.Update();
            start = Clock::now();
            world.RunFrame(1.0f / 60.0f);
            const double ms = Ms(start);
            if (cam && cam->playing()) break;  // the frame that starts it is the first shown
            // The arena's first frame starts every script of the scene: it belongs to the load.
            if (i > 0 && ms > worst) worst = ms, worstAt = static_cast<double>(i);
            if (i > 0 && ms > 4) ++over;
            total += ms;
            ++frames;
        }
        while (cam && cam->playing()) {
            start = Clock::now();
            world.RunFrame(1.0f / 60.0f);
            const double ms = Ms(start);
            if (cam->playing()) worstShown = std::max(worstShown, ms);
        }
        if (cam) {
            start = Clock::now();
            world.LoadSceneNow(world.SceneIndexOf(game::ArenaScene::kName));
            drop = Ms(start);
        }
        recorder->Flush();
    }
    fs::remove_all(folder);
    if (killCam) knockOut = static_cast<int>(frames);
    state.counters["load_ms"] = load;
    state.counters["worst_frame_ms"] = worst;
    state.counters["mean_frame_us"] = frames ? 1000 * total / static_cast<double>(frames) : 0;
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["worst_at"] = worstAt;
    state.counters["over_4ms"] = over;
    if (killCam) {
        state.counters["worst_shown_ms"] = worstShown;
        state.counters["reload_ms"] = drop;
    }
}

void BM_KillCamFollowing(benchmark::State& state) { Match(state, true); }
void BM_KillCamNone(benchmark::State& state) { Match(state, false); }
BENCHMARK(BM_KillCamFollowing)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KillCamNone)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
