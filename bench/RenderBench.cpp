/*
 * Measures the cost of a whole frame of a crowded arena under three ways of submitting its cubes,
 * and the cost of rebuilding one car's merged geometry. ArenaScene fills a World once, and the
 * timed loops then move entities and call RunFrame() or Refresh(). Its constructor returns early
 * when the offscreen window cannot be opened, so both benchmarks test hasContext() before they use
 * the scene.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MergedRenderGroup.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"

namespace engine {
namespace {

// Merged puts a MergedRenderGroup on each car's details, Instanced leaves the cubes separate with
// instancing on, and OneCallEach turns instancing off. Merged keeps instancing on too, as the
// flying cubes belong to no group.
enum class Path { Merged, Instanced, OneCallEach };

// Seven cars of 700 small cubes (a 10x7x10 block each) round an arena floor, 700 cubes flying
// about, a chase camera and shadows: the arena at its busiest.
struct ArenaScene {
    World world;
    // Must stay below world: members are built in declaration order, and this initialiser calls
    // into it.
    RenderSystem& system = world.System<RenderSystem>();
    std::vector<Entity*> containers;
    std::vector<Entity*> flying;

    ArenaScene(int width, int height, Path path) {
        if (!system.OpenWindow({.width = width, .height = height, .offscreen = true})) return;
        system.instancing = path != Path::OneCallEach;
        Entity* cam = world.scene().CreateEntity("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 22, -16});
        cam->transform().LookAt({0, 0, 2});
        cam->Add<Camera>();
        Entity* floor = world.scene().CreateEntity("Floor");
        floor->transform().SetLocalScale({4, 1, 4});
        floor->Add<MeshRenderer>()->SetMesh("Plane");
        auto body = Material::Create("Body", Color::Rgb(0.9f, 0.3f, 0.2f));
        auto trim = Material::Create("Trim", Color::Rgb(0.2f, 0.2f, 0.25f));
        for (int car = 0; car < 7; ++car) {
            Entity* root = world.scene().CreateEntity("Car");
            // Rows of four by integer division: car 5 is column 1 of row 1, so x = 1 * 6 - 9 = -3
            // and z = 1 * 7 - 2 = 5.
            root->transform().SetPosition({static_cast<float>(car % 4) * 6 - 9, 0.6f, static_cast<float>(car / 4) * 7 - 2});
            root->transform().SetRotation(math::Euler(0, car * 40.0f, 0));
            Entity* details = world.scene().CreateEntity("Details", root);
            if (path == Path::Merged) details->Add<MergedRenderGroup>();
            containers.push_back(details);
            for (int i = 0; i < 700; ++i) {
                Entity* cube = world.scene().CreateEntity("Cube", details);
                // Counts through the 10x7x10 block, x fastest: cube 345 is cell (5, 6, 4), which
                // lands at (0.1, 1.2, -0.1). The subtraction centres the block in x and z.
                cube->transform().SetLocalPosition(Vector3(i % 10, (i / 10) % 7, i / 70) * 0.2f - Vector3(0.9f, 0, 0.9f));
                cube->transform().SetLocalScale(Vector3(0.2f));
                cube->Add<MeshRenderer>()->SetSharedMaterial(i % 7 == 0 ? trim : body);
            }
        }
        for (int i = 0; i < 700; ++i) {
            Entity* cube = world.scene().CreateEntity("Flying");
            cube->transform().SetLocalScale(Vector3(0.2f));
            cube->Add<MeshRenderer>()->SetSharedMaterial(body);
            flying.push_back(cube);
        }
    }
    void MoveFlying(int frame) {
        for (size_t i = 0; i < flying.size(); ++i) {
            // The angle depends on the index and the frame number alone, so each way of drawing
            // gets the same motion.
            const float a = static_cast<float>(i) * 0.37f + static_cast<float>(frame) * 0.05f;
            flying[i]->transform().SetPositionAndRotation(
                {std::sin(a) * (4.0f + static_cast<float>(i % 9)), 0.5f + static_cast<float>(i % 5), std::cos(a * 1.3f) * 8},
                math::Euler(a * 50, a * 30, 0));
        }
    }
};

void BM_ArenaFrame(benchmark::State& state, Path path) {
    ArenaScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), path);
    if (!scene.system.hasContext()) {
        state.SkipWithError("no offscreen GL");
        return;
    }
    int frame = 0;
    // One frame before the loop keeps first-frame work out of the timing.
    scene.world.RunFrame(1.0f / 60);
    for (auto _ : state) {
        scene.MoveFlying(++frame);
        scene.world.RunFrame(1.0f / 60);
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws"] = scene.system.stats().drawCalls;
    state.counters["triangles"] = scene.system.stats().triangles;
}

void BM_RebuildOneCar(benchmark::State& state) {
    ArenaScene scene(540, 960, Path::Merged);
    if (!scene.system.hasContext()) {
        state.SkipWithError("no offscreen GL");
        return;
    }
    scene.world.RunFrame(1.0f / 60);
    // The group exists because the scene was built with Path::Merged.
    auto* group = scene.containers[0]->Get<MergedRenderGroup>();
    for (auto _ : state) {
        group->entity().child(0)->transform().SetLocalPosition({0, static_cast<float>(state.iterations() % 2), 0});
        benchmark::DoNotOptimize(group->Refresh());
    }
    state.counters["faces"] = group->faceCount();
}

// The arguments are width and height, read back as range(0) and range(1). Wall time also counts
// waiting that uses no processor time on this thread.
BENCHMARK_CAPTURE(BM_ArenaFrame, merged, Path::Merged)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ArenaFrame, instanced, Path::Instanced)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ArenaFrame, one_call_each, Path::OneCallEach)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RebuildOneCar)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
