/*
 * Works as a per-frame state machine. Until the first touch, OnFrame holds the car and goes no
 * further; the touch releases input and bots for good, and the same frame already goes on to the
 * tips. From then on Judge advances two timers and picks a tip from them and the gear, and Show
 * puts it on screen. Outside play nothing advances, and a dead player ends the frame before the
 * timers run.
 */
#include "garage/TutorialCoach.h"

#include "combat/ParentCalculater.h"
#include "cosmetics/ButtonEvent.h"
#include "flow/PlayState.h"
#include "movement/BothMovingV2.h"
#include "movement/MovraStandardInput.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/CarController.h"
#include "platform/physics/PhysicsBody.h"

namespace game {

namespace {

void ShowTip(const engine::Ref<engine::Entity>& e, bool shown) {
    if (engine::Entity* tip = e.get()) tip->SetActive(shown);
}

}  // namespace

void TutorialCoach::OnStart() {
    if (MovraStandardInput* input = carInput.get()) input->SetEnabled(false);
    HoldBots(true);
    ShowTip(steerTip, false);
    ShowTip(gearTip, false);
}

bool TutorialCoach::PlayerDead() const {
    const MovraStandardInput* input = carInput.get();
    // Without an input or a damage state there is no car to coach, so the answer is the same as
    // for a dead one and the tips stay hidden.
    const ParentCalculater* car = input ? input->entity().Get<ParentCalculater>() : nullptr;
    return !car || car->_dieForUi;
}

void TutorialCoach::HoldCar() const {
    MovraStandardInput* input = carInput.get();
    engine::CarController* car = input ? input->carController.get() : nullptr;
    if (!car) return;
    car->motor = 0;
    car->steering = 0;
}

void TutorialCoach::HoldBots(bool held) const {
    for (const engine::Ref<BothMovingV2>& ref : bots) {
        if (BothMovingV2* bot = ref.get()) bot->SetEnabled(!held);
    }
}

void TutorialCoach::OnFrame() {
    if (!IsPlaying()) return;
    if (PlayerDead()) {
        ShowTip(steerTip, false);
        ShowTip(gearTip, false);
        return;
    }
    // The timers in Judge are not reached before the touch, so time spent waiting here does not
    // count towards kStuckSeconds.
    if (!touched_) {
        // The input is off, so nothing else writes the motor meanwhile.
        HoldCar();
        if (!engine::Input::GetMouseButton(0)) return;
        touched_ = true;
        if (MovraStandardInput* input = carInput.get()) input->SetEnabled(true);
        HoldBots(false);
    }
    // With no gear button set, the car is taken to be in forward gear.
    const ButtonEvent* g = gear.get();
    Show(Judge(g && g->inverseGear));
}

TutorialCoach::GearTip TutorialCoach::Judge(bool reverse) {
    const float dt = engine::Time::deltaTime();
    const MovraStandardInput* input = carInput.get();
    const engine::Entity* body = input ? input->body.get() : nullptr;
    const auto* physics = body ? body->Get<engine::PhysicsBody>() : nullptr;
    const engine::Vector3 v = physics ? physics->velocity() : engine::Vector3(0);
    // Compares squares to avoid a root and leaves y out, so falling is not driving: x = 0.6 and z
    // = 0.5 give 0.61, below 0.64, hence standing. The negated form also counts a NaN speed as
    // standing.
    const bool standing = !(v.x * v.x + v.z * v.z >= kStuckSpeed * kStuckSpeed);
    stillFor_ = standing ? stillFor_ + dt : 0;
    // Measures time in reverse gear, whether or not the car moves; one frame in forward gear sets
    // it back to 0.
    reversingFor_ = reverse ? reversingFor_ + dt : 0;
    // The gear decides first: in reverse a long standstill does not matter, and 1.2 s in that gear
    // bring the drive-on tip.
    if (reverse) return reversingFor_ >= kBackUpSeconds ? GearTip::Forward : GearTip::Hidden;
    return stillFor_ >= kStuckSeconds ? GearTip::Reverse : GearTip::Hidden;
}

void TutorialCoach::Show(GearTip tip) const {
    ShowTip(steerTip, tip == GearTip::Hidden);
    ShowTip(gearTip, tip != GearTip::Hidden);
    engine::Text* text = gearTipText.get();
    // While hidden the label keeps its last words; they are replaced in the frame the tip returns.
    if (!text || tip == GearTip::Hidden) return;
    // Assigning the same literal again reuses the string's storage: no allocation per frame.
    text->text = tip == GearTip::Reverse ? kBackUpTip : kDriveOnTip;
}

}  // namespace game
