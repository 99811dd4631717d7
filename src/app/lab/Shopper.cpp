/*
 * Plays a garage visit through the finger, one decision at a time. Update either moves the running
 * gesture on by a frame, waits out the settle time, or asks NextStep for a new gesture. NextStep
 * weighs the saved energy and coins against the part BestPart picks, and turns the choice into a
 * Tap or a Pull. Whether a purchase went through is not remembered: the next step reads the saved
 * values again, so a press without effect leads to the same choice once more. Begin must run
 * first, as Update does nothing until then.
 */
#include "app/lab/Shopper.h"

#include <algorithm>
#include <vector>

#include "app/autopilot/PulledPart.h"
#include "app/autopilot/VisiblePoint.h"
#include "flow/PrefsKeys.h"
#include "garage/BuyButton.h"
#include "garage/PartKind.h"
#include "garage/UpgradeButtonEvent.h"
#include "garage/UpgradeFollowFinger.h"
#include "garage/UpgradeUIManager.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/services/Prefs.h"
#include "platform/ui/UiSystem.h"
#include "scenes/garage/ShopCatalogue.h"

namespace app {

using engine::Prefs;
using engine::Vector2;

namespace {

// Seconds a step leaves the garage to settle: a snap takes 0.5 s, a fly-back as long.
constexpr double kSettleSeconds = 0.9;

// Searches root by root and returns the first match, or null when no root holds a T, so callers
// check the result.
template <class T>
T* FindScript(engine::World& world) {
    for (engine::Entity* root : world.scene().roots()) {
        if (T* found = root->GetInChildren<T>(true)) return found;
    }
    return nullptr;
}

}  // namespace

Shopper::Shopper(engine::World& world) : world_(world), finger_(world.System<engine::InputSystem>()) {}

void Shopper::Begin() {
    gesture_ = Gesture();
    guiding_ = false;
    finger_.Lift();
    // The new scene gets the same pause before its first step as a finished gesture does.
    restUntil_ = world_.time().time + kSettleSeconds;
    steps_ = 0;
    upgradesStage_ = 0;
    visiting_ = true;
}

void Shopper::Update() {
    if (!visiting_) return;
    if (gesture_.active()) {
        // This has to come before Advance: once lifting() is true, the next Advance lets go of the
        // part, unless GuidePart has added legs.
        if (guiding_ && gesture_.lifting()) GuidePart();
        gesture_.Advance(finger_);
        if (!gesture_.active()) restUntil_ = world_.time().time + kSettleSeconds;
        return;
    }
    if (world_.time().time < restUntil_) return;
    // Set before the step, so that a step which starts no gesture also waits 0.9 s before the next
    // try.
    restUntil_ = world_.time().time + kSettleSeconds;
    NextStep();
    if (gesture_.active()) gesture_.Advance(finger_);
}

void Shopper::NextStep() {
    const auto* garage = FindScript<game::UpgradeButtonEvent>(world_);
    if (!garage) return;
    const int energy = Prefs::GetInt(game::keys::Coin);
    const int coins = Prefs::GetInt(game::keys::CollectCoin);
    const int capacity = garage->EnergyCapacity();
    // Cells and health are bought on the upgrades view, which then makes way for the shop again.
    if (upgradesStage_ == 1) {
        // The stage moves on before the tap: if Buy can't be tapped, this same step falls through
        // to the parts tab instead of trying Buy forever.
        upgradesStage_ = 2;
        if (Tap("Buy", offer_)) return;
    }
    if (upgradesStage_ == 2) {
        upgradesStage_ = 0;
        if (Tap("PartsTab")) return;
    }
    // Buying and coming back, handled above, don't count as steps. Steps 1 to 40 may shop; from
    // the 41st on, PLAY is all that is left.
    if (++steps_ <= kMaxSteps) {
        if (const std::optional<Want> best = BestPart(true)) {
            if (Pull(*best)) return;
        }
        const std::optional<Want> wanted = BestPart(false);
        // With a capacity of 10, a part costing 12 needs another cell first, since energy is
        // swapped for below the capacity only. If the cell can't be bought, this branch goes on to
        // PLAY without swapping coins.
        if (wanted && wanted->cost > capacity) {
            const auto* upgrades = FindScript<game::UpgradeUIManager>(world_);
            const std::optional<int> cell = upgrades ? upgrades->NextEnergyCost() : std::nullopt;
            if (cell && coins >= *cell && OpenUpgrades("EnergyOffer")) return;
        } else if (wanted && energy < capacity && coins >= game::UpgradeButtonEvent::kCoinsPerEnergy) {
            if (Tap("AddGem")) return;
        } else if (!wanted) {
            // Nothing unlocked is left to fit: the coins go to health, as a player's would.
            const auto* upgrades = FindScript<game::UpgradeUIManager>(world_);
            const std::optional<int> step = upgrades ? upgrades->NextHealthCost() : std::nullopt;
            if (step && coins >= *step && OpenUpgrades("HealthOffer")) return;
        }
    }
    // PLAY again after a settle if the first press went unheard (a part was still snapping).
    Tap("PlayButton");
}

// The part the policy wants: for an empty place first, then the weakest place, the best level
// there. `affordableOnly`: only what the energy pays for now.
std::optional<Shopper::Want> Shopper::BestPart(bool affordableOnly) const {
    const auto& items = game::garage::ShopCatalogue::Items();
    std::vector<game::UpgradeFollowFinger*> parts;
    for (engine::Entity* root : world_.scene().roots()) root->GetAllInChildren(parts, true);
    const int energy = Prefs::GetInt(game::keys::Coin);
    std::optional<Want> best;
    int bestInstalled = 0, bestLevel = 0;
    for (game::UpgradeFollowFinger* part : parts) {
        const game::PartKind kind = game::PartKind::FromName(part->entity().name());
        if (!kind.known()) continue;
        const int installed = Prefs::GetInt(kind.levelKey);
        // With level 2 saved for this kind, parts of level 1 and 2 are passed over and level 3 is
        // considered.
        if (part->_weaponLevel <= installed) continue;
        const auto item = std::find_if(items.begin(), items.end(),
                                       [&](const auto& i) { return i.weaponName == part->weaponName; });
        if (item == items.end()) continue;
        // Buttons are numbered from 1 in catalogue order: the item at index 0 belongs to
        // ShopButton1.
        engine::Entity* button = world_.scene().Find("ShopButton" + std::to_string(item - items.begin() + 1));
        const auto* buy = button ? button->Get<game::BuyButton>() : nullptr;
        if (!buy || buy->locked) continue;
        // The fitted part's price counts towards the new one: a price of 30 with 12 already active
        // costs 18.
        const int cost = part->price - Prefs::GetInt(kind.activePriceKey);
        if (affordableOnly && cost > energy) continue;
        // The lower installed level wins outright: a level 1 part for a place at 0 beats a level 5
        // part for a place at 2. Between equal places the higher part level wins, and a full tie
        // keeps the part found first.
        const bool better = !best || installed < bestInstalled ||
                            (installed == bestInstalled && part->_weaponLevel > bestLevel);
        if (!better) continue;
        best = Want{part, button, cost};
        bestInstalled = installed;
        bestLevel = part->_weaponLevel;
    }
    return best;
}

bool Shopper::OpenUpgrades(std::string_view offer) {
    if (!Tap("UpgradesTab")) return false;
    // Stored as a view, not a copy: the text must outlive the next step, which the literals passed
    // by NextStep do.
    offer_ = offer;
    upgradesStage_ = 1;
    return true;
}

bool Shopper::Tap(std::string_view name, std::string_view within) {
    engine::Entity* holder = world_.scene().Find(within.empty() ? name : within);
    if (holder && !within.empty()) holder = holder->FindChild(name);
    if (!holder || !holder->activeInHierarchy()) return false;
    const auto at = VisiblePoint(world_.System<engine::UiSystem>(), *holder, Vector2(0.5f, 0.5f));
    if (!at) return false;
    gesture_ = Gesture(*at);
    gesture_.AddLeg(*at, 2);
    return true;
}

// A shop button off the strip's visible part is brought in with a swipe first.
bool Shopper::Pull(const Want& want) {
    auto& ui = world_.System<engine::UiSystem>();
    const auto at = VisiblePoint(ui, *want.button, Vector2(0.5f, 0.5f));
    if (!at) {
        const auto* rect = want.button->Get<engine::RectTransform>();
        if (!rect) return false;
        const Vector2 target = rect->ScreenPoint();
        const float centre = static_cast<float>(engine::Screen::width()) / 2;
        const Vector2 start(centre, target.y);
        // The finger moves away from the button's side: on a screen 1080 wide, a button at x 900
        // gives a swipe from 540 to 140. The part itself is left to a later step, which chooses
        // afresh.
        const Vector2 end = start + Vector2(target.x > centre ? -400.0f : 400.0f, 0);
        gesture_ = Gesture(start);
        gesture_.AddLeg(end, 12);
        gesture_.AddLeg(end, 2);
        return true;
    }
    gesture_ = Gesture(*at);
    gesture_.AddLeg(*at + Vector2(0, 70), 3);
    // The hold leaves time for the part to come out. These two legs and the two from GuidePart
    // fill Gesture::kMaxLegs exactly, so another leg here would cost one there.
    gesture_.AddLeg(*at + Vector2(0, 70), 24);
    guiding_ = true;
    return true;
}

// Clears the flag first, so it runs once per pull. Without a place no legs are added, and the
// finger lifts where it is.
void Shopper::GuidePart() {
    guiding_ = false;
    if (const std::optional<Vector2> place = PulledPartPlace(world_, finger_.position())) {
        gesture_.AddLeg(*place, 12);
        gesture_.AddLeg(*place, 6);
    }
}

}  // namespace app
