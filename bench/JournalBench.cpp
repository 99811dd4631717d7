#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/journal/JournalCodec.h"
#include "app/journal/JournalPlayer.h"
#include "app/journal/JournalRecorder.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/PrefsStore.h"
#include "platform/services/ServicesSystem.h"
#include "scenes/arena/ArenaScene.h"
#include "scenes/BuildList.h"

namespace {

namespace fs = std::filesystem;

fs::path BenchFolder(const char* name) {
    return fs::temp_directory_path() / ("blockwreck-bench-" + std::string(name) + "-" + std::to_string(::getpid()));
}

// The journal's share of a frame in a loaded arena: the recorder's frame hooks with a finger
// moving every frame (as the autopilot's does), the digest every 60th frame included, and the
// hand-over to the writer thread. Reports the bytes a minute of such play writes.
void BM_JournalFrame(benchmark::State& state) {
    const fs::path folder = BenchFolder("journal");
    {
        engine::World world(engine::WorldOptions{1});
        world.System<engine::ServicesSystem>().prefs().SetInt("TipScene", 1);
        world.System<engine::InputSystem>();
        world.System<engine::RenderSystem>();
        world.SetBuildList(game::BuildList());
        auto& recorder = world.InstallSystem(std::make_unique<app::JournalRecorder>(
            world, app::JournalFolder(folder), std::vector<std::string>{game::ArenaScene::kName}, 1));
        world.LoadSceneNow(world.SceneIndexOf(game::ArenaScene::kName));
        for (int i = 0; i < 120; ++i) world.RunFrame(1.0f / 60.0f);
        std::vector<engine::InputEvent> events(1, {engine::InputEventType::MouseMove, 0, {400, 300}});
        int64_t frames = 0;
        for (auto _ : state) {
            recorder.BeginFrame();
            events[0].position.x += 0.5f;
            recorder.TapFrame(events);
            recorder.EndFrame();
            // The writer drains a second of frames at a time; this loop makes minutes of them
            // a second, more than the writer holds for a disk that does not keep up.
            if (++frames % 3600 == 0) {
                state.PauseTiming();
                recorder.Flush();
                state.ResumeTiming();
            }
        }
        recorder.Flush();
        const double bytes = static_cast<double>(fs::file_size(folder / "journal" / "current.bwj"));
        state.counters["bytes_per_minute"] = bytes / static_cast<double>(frames + 120) * 3600.0;
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_JournalFrame)->Unit(benchmark::kMicrosecond);

// A resume's catch-up: a whole recorded match replayed headless.
void BM_JournalCatchUp(benchmark::State& state) {
    const fs::path folder = BenchFolder("catchup");
    std::vector<uint8_t> bytes;
    {
        engine::World world(engine::WorldOptions{8});
        // A full match's length of frames (the countdown, 120 s of play, the results) with
        // the cars fighting on their own.
        world.System<engine::ServicesSystem>().prefs().SetInt("TipScene", 1);
        world.System<engine::ServicesSystem>().prefs().SetInt("FrontArmor", 1);
        world.System<engine::InputSystem>();
        world.System<engine::RenderSystem>();
        world.SetBuildList(game::BuildList());
        auto& recorder = world.InstallSystem(std::make_unique<app::JournalRecorder>(
            world, app::JournalFolder(folder), std::vector<std::string>{game::ArenaScene::kName}, 8));
        world.LoadSceneNow(world.SceneIndexOf(game::ArenaScene::kName));
        for (int i = 0; i < 125 * 60; ++i) world.RunFrame(1.0f / 60.0f);
        recorder.Flush();
    }
    std::string error;
    const auto journal = app::JournalCodec::Load((folder / "journal" / "current.bwj").string(), error);
    fs::remove_all(folder);
    if (!journal) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        engine::World world(engine::WorldOptions{8});
        auto& services = world.System<engine::ServicesSystem>();
        for (const auto& [key, value] : journal->header.keys) services.prefs().SetInt(key, value);
        world.System<engine::InputSystem>();
        world.System<engine::RenderSystem>();
        world.SetBuildList(game::BuildList());
        auto& player = world.InstallSystem(std::make_unique<app::JournalPlayer>(world, *journal));
        world.LoadSceneNow(world.SceneIndexOf(journal->header.scene));
        while (!player.done() && !player.divergence()) world.RunFrame(player.NextFrameTime());
        if (player.divergence()) state.SkipWithError("the catch-up diverged");
    }
    state.counters["frames"] = static_cast<double>(journal->frames.size());
}
BENCHMARK(BM_JournalCatchUp)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
