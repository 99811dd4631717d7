/*
 * Turns the state after each frame into at most a few finger events. Update first restarts on a
 * new scene, then lets a running tap finish, and only then drives or presses results, depending on
 * the game state. Driving reads the cars into self_ and bots_, asks the plan for a decision and
 * carries it out with a gear tap or the stick. Stick and taps share one finger, so onStick_ must
 * be cleared whenever the finger is lifted from the stick.
 */
#include "app/autopilot/Autopilot.h"

#include "app/autopilot/CarOf.h"
#include "app/autopilot/ResultsButtons.h"
#include "app/autopilot/VisiblePoint.h"
#include "combat/CarUIManager.h"
#include "combat/ParentCalculater.h"
#include "cosmetics/ButtonEvent.h"
#include "flow/GameManager.h"
#include "flow/PrefsKeys.h"
#include "movement/MovraStandardInput.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Joystick.h"
#include "platform/services/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "scenes/arena/ArenaRoads.h"

namespace app {

using engine::Vector2;

namespace {

}  // namespace

Autopilot::Autopilot(engine::World& world)
    : world_(world),
      finger_(world.System<engine::InputSystem>()),
      plan_(game::ArenaRoads::kHalfSize),
      random_(world.random().NextU32()) {}

void Autopilot::Update() {
    // Comes before ContinueTap so that a tap aimed at the old scene's button is dropped, not
    // finished in the new one.
    if (world_.sceneLoadCount() != sceneLoads_) StartScene();
    if (ContinueTap()) return;
    const game::GameManager* manager = game::GameManager::Instance();
    if (manager && manager->CheckState(game::GameState::Play)) {
        Drive(*manager);
        return;
    }
    finger_.Lift();
    onStick_ = false;
    if (manager && manager->CheckState(game::GameState::Pause)) PressResults(*manager);
}

// The plan, the cars and the scene count are kept, so within the same scene the next Update goes
// on with the same match and presses the stick anew.
void Autopilot::LetGo() {
    finger_.Lift();
    onStick_ = false;
    tap_ = TapStage::None;
}

void Autopilot::StartScene() {
    sceneLoads_ = world_.sceneLoadCount();
    finger_.Lift();
    onStick_ = false;
    tap_ = TapStage::None;
    // The plan draws its seed before the thumb; swapping the two would change how a given seed
    // plays.
    plan_.Reset(random_.NextU32());
    thumb_.Reset(random_.NextU32());
    cars_.clear();
    input_ = {};
    shownButton_ = {};
    waitingSince_ = -1;
    lastCoins_.reset();
}

// A tap takes three frames: the finger comes off the stick, lands on the button, lifts.
bool Autopilot::ContinueTap() {
    switch (tap_) {
        case TapStage::None: return false;
        case TapStage::Lift:
            finger_.Lift();
            onStick_ = false;
            tap_ = TapStage::Press;
            return true;
        case TapStage::Press:
            finger_.Press(tapAt_);
            tap_ = TapStage::Release;
            return true;
        case TapStage::Release:
            finger_.Lift();
            tap_ = TapStage::None;
            return true;
    }
    return false;
}

// Runs the lift stage at once, so the press goes out in the next Update and the release in the one
// after.
void Autopilot::StartTap(Vector2 at) {
    tapAt_ = at;
    tap_ = TapStage::Lift;
    ContinueTap();
}

void Autopilot::Drive(const game::GameManager& manager) {
    if (!SeeCars(manager)) {
        finger_.Lift();
        onStick_ = false;
        return;
    }
    const double now = world_.time().time;
    const DrivingPlan::Decision decision = plan_.Decide(now, self_, selfFraction_, bots_);
    const game::MovraStandardInput* input = input_.get();
    const game::ButtonEvent* gear = input ? input->_buttonEvent.get() : nullptr;
    // Taps only when the gear differs from the one wanted. Update does not come back here until
    // the tap has ended, so the gear is not compared halfway through. If no point of the button is
    // visible, the car is steered in the gear it has.
    if (gear && gear->inverseGear != decision.reverse) {
        if (std::optional<Vector2> at = VisiblePoint(gear->entity())) {
            StartTap(*at);
            return;
        }
    }
    HoldStick(decision.direction);
}

// The cars in the order first seen this scene (PlayerS is re-sorted during the match).
bool Autopilot::SeeCars(const game::GameManager& manager) {
    // An empty list is read again next frame, so it does not matter if the players are not listed
    // yet at the scene's first Update.
    if (cars_.empty()) {
        cars_ = manager.PlayerS;
        bots_.reserve(cars_.size());
        for (const auto& root : cars_) {
            const game::ParentCalculater* car = CarOf(root);
            if (car && car->mainPlayer) input_ = car->entity().GetInChildren<game::MovraStandardInput>(true);
        }
    }
    bots_.clear();
    bool sawSelf = false;
    for (const auto& root : cars_) {
        const game::ParentCalculater* car = CarOf(root);
        if (!car) continue;
        CarSight sight;
        const engine::Transform& t = DrivenTransform(*car);
        sight.position = Flat(t.position());
        sight.forward = Flat(t.forward());
        const game::CarUIManager* bar = car->_caruimanager.get();
        // Without a health bar, the number of entries in _mainList stands in for health.
        sight.health = bar ? bar->_healthCount : static_cast<int>(car->_mainList.size());
        sight.alive = !car->_dieForUi;
        if (car->mainPlayer) {
            self_ = sight;
            selfFraction_ = game::CarUIManager::HealthFraction(*car);
            // A player car that no longer drives counts as not seen, which makes Drive lift the
            // finger.
            sawSelf = sight.alive;
        } else {
            bots_.push_back(sight);
        }
    }
    return sawSelf;
}

// The stick is dynamic: its base lands where the finger does, and the marker the car
// follows circles the car in the stick's direction, stick up being world +z.
void Autopilot::HoldStick(Vector2 direction) {
    const game::MovraStandardInput* input = input_.get();
    engine::Joystick* stick = input ? input->_joystick.get() : nullptr;
    if (!stick) stick = world_.System<engine::InputSystem>().FindJoystick(engine::JoystickKind::Dynamic);
    if (!stick || !(stick->area().width > 0)) return;
    // The first frame only lands the finger at the rest position. Dragging starts a frame later,
    // measured from that base.
    if (!onStick_ || !finger_.down()) {
        stickBase_ = stick->restPosition();
        finger_.Press(stickBase_);
        onStick_ = true;
        return;
    }
    const Vector2 push = thumb_.Push(world_.time().time, direction);
    // With a handleRange of 100, a push of (0, 1) puts the finger 90 above the base.
    finger_.MoveTo(stickBase_ + push * (stick->handleRange * kStickPush));
}

// Somewhere about the middle: a finger lands a little off the aim. Other canvases (the
// driving controls) may lie over parts of the element.
std::optional<Vector2> Autopilot::VisiblePoint(const engine::Entity& target) {
    // Each axis is 0.5 give or take 0.2, so the aim lies between 0.3 and 0.7 of the element.
    const Vector2 aim(0.5f + random_.Range(-kTapSpread, kTapSpread), 0.5f + random_.Range(-kTapSpread, kTapSpread));
    return app::VisiblePoint(world_.System<engine::UiSystem>(), target, aim);
}

void Autopilot::PressResults(const game::GameManager& manager) {
    const double now = world_.time().time;
    if (waitingSince_ < 0) waitingSince_ = now;
    const int coins = engine::Prefs::GetInt(game::keys::CollectCoin, 0);
    // Each change of the coin count restarts coinsSince_, which holds the leaderboard button back
    // while the reward is still counting up.
    if (!lastCoins_ || *lastCoins_ != coins) {
        lastCoins_ = coins;
        coinsSince_ = now;
    }
    ResultsButtons::Choice choice = ResultsButtons::Next(manager);
    if (choice.button) {
        // Seeing a button keeps resetting this clock, so only time without one counts towards
        // giving up. If the last button was seen at 20 s, the last resort is chosen from 28 s.
        waitingSince_ = now;
    } else if (now - waitingSince_ >= kGiveUpSeconds) {
        choice.button = ResultsButtons::LastResort();
    }
    // A different button starts its own reading time. This holds for the last resort too, so it is
    // pressed 0.6 s after it is chosen at the earliest.
    if (choice.button != shownButton_.get()) {
        shownButton_ = choice.button;
        shownSince_ = now;
    }
    if (!choice.button || now - shownSince_ < kReadSeconds) return;
    if (choice.leaderboard && (now - shownSince_ < kCountUpSeconds || now - coinsSince_ < kCoinsSettledSeconds)) return;
    // When the button is covered nothing is reset, and the next Update tries again.
    if (std::optional<Vector2> at = VisiblePoint(choice.button->entity())) {
        StartTap(*at);
        // The next button, if any, is read afresh.
        shownButton_ = {};
        waitingSince_ = now;
    }
}

}  // namespace app
