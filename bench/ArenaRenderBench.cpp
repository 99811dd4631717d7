#include <benchmark/benchmark.h>

#include <string>

#include "app/autopilot/Autopilot.h"
#include "app/stage/BusiestMoment.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderStats.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/ServicesSystem.h"
#include "scenes/BuildList.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;

// The arena's busiest frames, drawn offscreen at the given size and quality level: a car has
// just died and hands its details back one a frame while a critical hit sends 199 details
// flying (BusiestMoment). The frames that follow the strike (simulation and drawing) are timed.
void BM_ArenaBusiestFrame(benchmark::State& state) {
    engine::World world(engine::WorldOptions{3});
    world.System<engine::ServicesSystem>();
    world.System<engine::InputSystem>();
    auto& render = world.System<engine::RenderSystem>();
    const int width = static_cast<int>(state.range(0));
    if (!render.OpenWindow({.width = width, .height = width * 16 / 9, .offscreen = true})) {
        state.SkipWithError("no offscreen GL");
        return;
    }
    world.SetBuildList(game::BuildList());
    app::Autopilot autopilot(world);
    app::BusiestMoment::Staged staged;
    std::string error;
    if (!app::BusiestMoment::Stage(world, autopilot, staged, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    render.adaptiveQuality = false;
    render.SetQualityLevel(static_cast<int>(state.range(1)));
    for (auto _ : state) {
        autopilot.Update();
        world.RunFrame(kFrameTime);
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws"] = render.stats().drawCalls;
    state.counters["triangles"] = render.stats().triangles;
}

// A second of frames after the strike: the flights and the hand-back last about that long.
// Sizes 540x960 and 1080x1920; quality levels full, no shadows, half effects, 3D at 0.7.
BENCHMARK(BM_ArenaBusiestFrame)
    ->ArgsProduct({{540, 1080}, {0, 2, 3, engine::QualityGovernor::kLevels - 1}})
    ->Iterations(60)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
