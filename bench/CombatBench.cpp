#include <benchmark/benchmark.h>

#include <memory>

#include "combat/ParentCalculater.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/services/Prefs.h"
#include "scenes/cars/CarTemplates.h"

using namespace engine;

namespace {

// Two real cars: the killer has lost 120 details (so the death hands back 50), the victim has
// 700 details and dies to one bullet hit.
struct Duel {
    std::unique_ptr<World> world = std::make_unique<World>();
    game::ParentCalculater* killer = nullptr;
    game::ParentCalculater* victim = nullptr;

    Duel() {
        Prefs::SetInt("Level", 1);
        world->SetBuildList({{"Bench", [this](Scene& s) {
                                  Entity* player = game::cars::CarTemplates::BuildPlayerCar(s, nullptr);
                                  Entity* bot = game::cars::CarTemplates::BuildBotCar(s, 0, nullptr);
                                  killer = Instantiate(*player, {0, 50, 0}, Quaternion(1, 0, 0, 0))->Get<game::ParentCalculater>();
                                  victim = Instantiate(*bot, {6, 50, 0}, Quaternion(1, 0, 0, 0))->Get<game::ParentCalculater>();
                              }}});
        world->LoadSceneNow(0);
        world->RunFrame(1.0f / 60);
        killer->_minCount = -1000;
        for (int i = 0; i < 6; ++i) killer->BulletRemove(&victim->entity(), nullptr);
        for (int i = 0; i < 60; ++i) world->RunFrame(1.0f / 60);
        victim->_minCount = 10000;
    }
};

// The frame of the fatal hit: ~650 details thrown at once, the first of 50 handed back.
void BM_FatalHitFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto duel = std::make_unique<Duel>();
        state.ResumeTiming();
        duel->victim->BulletRemove(&duel->killer->entity(), nullptr);
        duel->world->RunFrame(1.0f / 60);
        state.PauseTiming();
        duel.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FatalHitFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

// A frame in the middle of the hand-back: one detail handed back while ~700 fly or shrink.
void BM_HandBackFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto duel = std::make_unique<Duel>();
        duel->victim->BulletRemove(&duel->killer->entity(), nullptr);
        for (int i = 0; i < 25; ++i) duel->world->RunFrame(1.0f / 60);
        state.ResumeTiming();
        duel->world->RunFrame(1.0f / 60);
        state.PauseTiming();
        duel.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HandBackFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
