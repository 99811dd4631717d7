/*
 * Times World::RunFrame() with routines that stay suspended for good, and with routines started
 * afresh in each iteration. The host entity is made by the scene's build function, so
 * LoadSceneNow(0) has to run before host is used.
 */
#include <benchmark/benchmark.h>

#include "platform/core/Script.h"
#include "platform/core/World.h"

using namespace engine;

namespace {

struct Waiter : Script {
    Routine WaitForever() {
        for (;;) co_await NextFrame();
    }
    Routine Flight() {
        co_await NextFrame();
    }
};


// Every routine resumes every frame: the cost of the routine pass.
void BM_ResumeWaitingRoutines(benchmark::State& state) {
    Waiter* host = nullptr;
    World world;
    world.SetBuildList({{"Bench", [&host](Scene& s) { host = s.CreateEntity("host")->Add<Waiter>(); }}});
    world.LoadSceneNow(0);
    for (int i = 0; i < state.range(0); ++i) host->StartRoutine(host->WaitForever());
    // The freshly started routines get one frame before timing begins.
    world.RunFrame(1.0f / 60);
    for (auto _ : state) {
        world.RunFrame(1.0f / 60);
    }
    // Counting routines rather than frames makes the rates for 1000 and 5000 comparable.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ResumeWaitingRoutines)->Arg(1000)->Arg(5000);

// A critical hit's worth of flights started and finished in one frame each.
void BM_StartAndFinish700Routines(benchmark::State& state) {
    Waiter* host = nullptr;
    World world;
    world.SetBuildList({{"Bench", [&host](Scene& s) { host = s.CreateEntity("host")->Add<Waiter>(); }}});
    world.LoadSceneNow(0);
    for (auto _ : state) {
        for (int i = 0; i < 700; ++i) host->StartRoutine(host->Flight());
        world.RunFrame(1.0f / 60);
    }
}
BENCHMARK(BM_StartAndFinish700Routines);

}  // namespace
