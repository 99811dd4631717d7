#include <benchmark/benchmark.h>

#include "app/autopilot/Autopilot.h"
#include "combat/DetectParent.h"
#include "combat/ParentCalculater.h"
#include "flow/GameManager.h"
#include "flow/PrefsKeys.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderStats.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/PrefsStore.h"
#include "platform/services/ServicesSystem.h"
#include "scenes/BuildList.h"
#include "scenes/arena/ArenaScene.h"
#include "weapons/Weapon.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int kMaxFrames = 18000;

game::ParentCalculater* CarOf(const engine::Ref<engine::Entity>& root) {
    engine::Entity* e = root.get();
    return e ? e->Get<game::ParentCalculater>() : nullptr;
}

// The player's saw strikes the bot with most details still on: with more than 650 left the
// hit is critical and sends 199 of them flying at once.
bool CriticalHit(const game::GameManager& manager) {
    game::ParentCalculater* player = nullptr;
    game::ParentCalculater* victim = nullptr;
    for (const auto& root : manager.PlayerS) {
        game::ParentCalculater* car = CarOf(root);
        if (!car || car->_dieForUi) continue;
        if (car->mainPlayer) player = car;
        else if (!victim || car->attachedCount() > victim->attachedCount()) victim = car;
    }
    if (!player || !victim || victim->attachedCount() <= game::ParentCalculater::kCriticalThreshold) return false;
    auto* saw = player->entity().GetInChildren<game::Weapon>(true);
    engine::Entity* zones = victim->detectedParent.get();
    engine::Entity* zone = zones ? zones->child(0) : nullptr;
    if (!saw || !saw->mainCarsSaw || !zone) return false;
    victim->RemoveFunction(&player->entity(), zone, &saw->entity());
    return true;
}

// The arena's busiest frames, drawn offscreen at the given size and quality level: a car has just died and hands its
// details back one a frame while a critical hit sends 199 details flying. The match is played
// by the autopilot up to the first death; the critical hit is then struck, and the frames
// that follow (simulation and drawing) are timed.
void BM_ArenaBusiestFrame(benchmark::State& state) {
    engine::World world(engine::WorldOptions{3});
    auto& services = world.System<engine::ServicesSystem>();
    services.prefs().SetInt(game::keys::FrontArmor, 1);
    services.prefs().SetInt(game::keys::TipScene, 1);
    world.System<engine::InputSystem>();
    auto& render = world.System<engine::RenderSystem>();
    const int width = static_cast<int>(state.range(0));
    if (!render.OpenWindow({.width = width, .height = width * 16 / 9, .offscreen = true})) {
        state.SkipWithError("no offscreen GL");
        return;
    }
    world.SetBuildList(game::BuildList());
    app::Autopilot autopilot(world);
    world.LoadSceneNow(world.SceneIndexOf(game::ArenaScene::kName));
    bool struck = false;
    for (int frame = 0; frame < kMaxFrames && !struck; ++frame) {
        autopilot.Update();
        world.RunFrame(kFrameTime);
        const game::GameManager* manager = game::GameManager::Instance();
        if (!manager) break;
        bool dying = false;
        for (const auto& root : manager->PlayerS) {
            if (const game::ParentCalculater* car = CarOf(root)) dying = dying || car->die;
        }
        if (dying) struck = CriticalHit(*manager);
    }
    if (!struck) {
        state.SkipWithError("no death with a critical hit to follow");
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
