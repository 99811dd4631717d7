/*
 * Plays arena matches on autopilot, undrawn, until one car is dying while another bot carries
 * enough details for a critical hit, then lands that hit itself. Stage sets the prefs and repeats
 * PlayToMoment for a limited number of matches; FindStrike and Dying inspect the cars after a
 * frame. The staged result is written only on success.
 */
#include "app/stage/BusiestMoment.h"

#include "app/autopilot/Autopilot.h"
#include "combat/ParentCalculater.h"
#include "flow/GameManager.h"
#include "flow/GameState.h"
#include "flow/PrefsKeys.h"
#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/PrefsStore.h"
#include "platform/services/ServicesSystem.h"
#include "scenes/arena/ArenaScene.h"
#include "weapons/Weapon.h"

namespace app {
namespace {

constexpr float kBusiestFrameTime = 1.0f / 60.0f;

// Null both for an entity that is gone and for one without the script, so the loops below can skip
// either.
game::ParentCalculater* Car(const engine::Ref<engine::Entity>& root) {
    engine::Entity* e = root.get();
    return e ? e->Get<game::ParentCalculater>() : nullptr;
}

// The player's saw and where it strikes: the first hit zone of the living bot with most
// details, if that bot has enough for a critical hit.
struct Strike {
    game::ParentCalculater* player = nullptr;
    game::ParentCalculater* victim = nullptr;
    game::Weapon* saw = nullptr;
    engine::Entity* zone = nullptr;
};

// Returns either a complete strike or an empty one, so callers need to test the victim alone.
Strike FindStrike(const game::GameManager& manager) {
    Strike s;
    for (const auto& root : manager.PlayerS) {
        game::ParentCalculater* car = Car(root);
        if (!car || car->_dieForUi) continue;
        if (car->mainPlayer) s.player = car;
        else if (!s.victim || car->attachedCount() > s.victim->attachedCount()) s.victim = car;
    }
    // The count must exceed the threshold, not just equal it. As the victim has the most details,
    // no other living bot could qualify if it doesn't.
    if (!s.player || !s.victim || s.victim->attachedCount() <= game::ParentCalculater::kCriticalThreshold) return {};
    s.saw = s.player->entity().GetInChildren<game::Weapon>(true);
    engine::Entity* zones = s.victim->detectedParent.get();
    s.zone = zones ? zones->child(0) : nullptr;
    if (!s.saw || !s.saw->mainCarsSaw || !s.zone) return {};
    return s;
}

game::ParentCalculater* Dying(const game::GameManager& manager) {
    for (const auto& root : manager.PlayerS) {
        if (game::ParentCalculater* car = Car(root); car && car->die) return car;
    }
    return nullptr;
}

// One match, played held until the moment comes; false when the match ends without it.
bool PlayToMoment(engine::World& world, Autopilot& autopilot, int arena, BusiestMoment::Staged& staged) {
    auto& render = world.System<engine::RenderSystem>();
    world.LoadSceneNow(arena);
    const double loaded = world.time().time;
    // Every way out of the loop releases this hold, so the caller gets the renderer drawing again.
    render.HoldDrawing(true);
    for (int frame = 0; frame < BusiestMoment::kMaxFrames && !world.quitRequested; ++frame) {
        autopilot.Update();
        world.RunFrame(kBusiestFrameTime);
        const game::GameManager* manager = game::GameManager::Instance();
        if (!manager || manager->CheckState(game::GameState::GameOver) ||
            manager->CheckState(game::GameState::Completed))
            break;
        if (!Dying(*manager) || !FindStrike(*manager).victim) continue;
        render.HoldDrawing(false);
        autopilot.Update();
        world.RunFrame(kBusiestFrameTime);
        // The drawn frame moved the match on, so both cars are looked up again: the death may be
        // over or the victim changed. In that case drawing is held again and the same match
        // continues.
        const Strike strike = FindStrike(*manager);
        game::ParentCalculater* dying = Dying(*manager);
        if (!strike.victim || !dying) {
            render.HoldDrawing(true);
            continue;
        }
        // Read before the hit, so the difference is what it knocked off: 14 before and 9 after
        // gives 5.
        const int attached = strike.victim->attachedCount();
        strike.victim->RemoveFunction(&strike.player->entity(), strike.zone, &strike.saw->entity());
        staged = {&dying->entity(), &strike.victim->entity(), world.time().time - loaded,
                  attached - strike.victim->attachedCount()};
        return true;
    }
    render.HoldDrawing(false);
    return false;
}

}  // namespace

bool BusiestMoment::Stage(engine::World& world, Autopilot& autopilot, Staged& staged, std::string& error) {
    auto& prefs = world.System<engine::ServicesSystem>().prefs();
    // Both prefs are written before the first match loads the arena.
    prefs.SetInt(game::keys::FrontArmor, 1);
    prefs.SetInt(game::keys::TipScene, 1);
    const int arena = world.SceneIndexOf(game::ArenaScene::kName);
    if (arena < 0) {
        error = "no arena in the build list";
        return false;
    }
    // Each attempt loads the arena anew, so a match that ended without the moment leaves the next
    // one a fresh start.
    for (int attempt = 0; attempt < kAttempts && !world.quitRequested; ++attempt) {
        if (PlayToMoment(world, autopilot, arena, staged)) return true;
    }
    error = "no car died with a critical hit to follow in " + std::to_string(kAttempts) + " matches";
    return false;
}

}  // namespace app
