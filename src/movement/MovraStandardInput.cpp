/*
 * Drives the player car from two callbacks that share its motor and steering. OnPhysicsStep
 * handles the respawn key, then, while the wheel on circle2 reports, turns the body or backs the
 * car up. OnFrame stops the car outside Play and, unless the wheel on circle reports, overwrites
 * motor and steering with straight driving. A change to either callback has to allow for what the
 * other last wrote.
 */
#include "movement/MovraStandardInput.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "cosmetics/ButtonEvent.h"
#include "flow/PlayState.h"
#include "movement/SteeringWheel.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/TrailRenderer.h"

namespace game {

using engine::Input;
using engine::Vector3;
namespace math = engine::math;

namespace {

void VisitInput(engine::FieldVisitor& v, const char* type, const char* name, const char* invert,
                MovraStandardInput::InputValue& input) {
    v(type, input.type);
    v(name, input.name);
    v(invert, input.invert);
}

}  // namespace

// respawnPreviousValue is left out: it is running state that OnPhysicsStep rebuilds on each step.
void MovraStandardInput::Fields(engine::FieldVisitor& v) {
    v("basiceff", basiceff);
    v("body", body);
    v("_joystick", _joystick);
    v("circle", circle);
    v("carController", carController);
    v("enableInput", enableInput);
    VisitInput(v, "forwardInput.type", "forwardInput.name", "forwardInput.invert", forwardInput);
    VisitInput(v, "reverseInput.type", "reverseInput.name", "reverseInput.invert", reverseInput);
    VisitInput(v, "steerRightInput.type", "steerRightInput.name", "steerRightInput.invert", steerRightInput);
    VisitInput(v, "steerLeftInput.type", "steerLeftInput.name", "steerLeftInput.invert", steerLeftInput);
    VisitInput(v, "handbrakeInput.type", "handbrakeInput.name", "handbrakeInput.invert", handbrakeInput);
    VisitInput(v, "boostInput.type", "boostInput.name", "boostInput.invert", boostInput);
    VisitInput(v, "respawnInput.type", "respawnInput.name", "respawnInput.invert", respawnInput);
    v("convertedAngle", convertedAngle);
    v("check", check);
    v("_buttonEvent", _buttonEvent);
    v("circle2", circle2);
    v("deltaRotationCount", deltaRotationCount);
    v("target", target);
}

// One axis can serve two opposite inputs: at -0.4 the plain reading gives 0 and the inverted one
// 0.4. An inverted key or button gives 0 whether held or not.
float MovraStandardInput::getInput(const InputValue& input) {
    float value = 0;
    switch (input.type) {
        case InputType::None: break;
        case InputType::Axis: value = Input::GetAxis(input.name); break;
        case InputType::RawAxis: value = Input::GetAxisRaw(input.name); break;
        case InputType::Key: value = Input::GetKey(input.name) ? 1.0f : 0.0f; break;
        case InputType::Button: value = Input::GetButton(input.name) ? 1.0f : 0.0f; break;
    }
    if (input.invert) value = -value;
    // Written so that NaN reads as 0 too.
    return value > 0 ? std::min(value, 1.0f) : 0.0f;
}

double MovraStandardInput::ConvertToMinus180To180(double angle) {
    // The inner fmod keeps the sign of the angle, so 360 is added and the remainder taken again:
    // -190 becomes 170, while 190 stays 190 and is returned as -170. Exactly 180 returns -180.
    const double a = std::fmod(std::fmod(angle, 360.0) + 360.0, 360.0);
    return a < 180.0 ? a : a - 360.0;
}

// Steers against the sign of z, proportionally up to 0.55 and then at a fixed 0.8: z = 0.5 gives
// -0.3, z = 0.6 gives -0.8.
float MovraStandardInput::ReverseSteering(float rotationZ) {
    if (rotationZ > 0.55f) return -0.8f;
    if (rotationZ < -0.55f) return 0.8f;
    return -0.6f * rotationZ;
}

// An empty reference or an entity without a SteeringWheel counts as not steering.
bool MovraStandardInput::Reports(const engine::Ref<engine::Entity>& wheelHolder) const {
    const engine::Entity* holder = wheelHolder.get();
    const SteeringWheel* wheel = holder ? holder->Get<SteeringWheel>() : nullptr;
    return wheel && wheel->changepos;
}

bool MovraStandardInput::InReverse() const {
    const ButtonEvent* gear = _buttonEvent.get();
    return gear && gear->inverseGear;
}

void MovraStandardInput::OnPhysicsStep() {
    const float respawn = getInput(respawnInput);
    // Fires on the rising edge only, so a held key respawns once. It stands before the Play check,
    // and the previous value is stored before any return, to keep the edge right in every state.
    if (respawn >= 0.5f && respawnPreviousValue < 0.5f) Respawn();
    respawnPreviousValue = respawn;

    if (!IsPlaying() || !Reports(circle2)) return;
    engine::CarController* car = carController.get();
    if (InReverse()) {
        // Reports returned true, so circle2 is known to be set here.
        const float z = circle2->transform().rotation().z;
        if (car) {
            car->steering = ReverseSteering(z);
            car->motor = -1;
        }
        return;
    }
    SteerTowardsTarget(engine::Time::deltaTime());
    if (car) car->motor = 1;
}

void MovraStandardInput::SteerTowardsTarget(float dt) {
    engine::Entity* b = body.get();
    const engine::Entity* steeringPoint = target.get();
    if (!b || !steeringPoint) return;
    engine::Transform& turned = b->transform();
    const Vector3 toTarget = steeringPoint->transform().position() - turned.position();
    // A steering point on the body gives no direction to turn to.
    if (glm::length(toTarget) <= 1e-5f) return;
    // normalize needs the length check above, since a zero vector would give NaN. A dot of 0.95 is
    // about 18 degrees; within that angle the body is left as it is.
    if (glm::dot(glm::normalize(toTarget), turned.forward()) >= kFacingDot) {
        engine::Log::Debug("Transform is looking at the target!");
        return;
    }
    // Covers a share of the remaining turn, not a fixed angle: a step of 0.02 s closes 4% of it,
    // so the turn slows as it nears the target.
    turned.SetRotation(math::Slerp(turned.rotation(), math::LookRotation(toTarget), kTurnRate * dt));
}

void MovraStandardInput::Respawn() {
    engine::CarController* car = carController.get();
    if (!car) return;
    car->ResetToInitialPose();
    std::vector<engine::TrailRenderer*> trails;
    car->entity().GetAllInChildren(trails, true);
    // Cleared after the reset, so that points from before the jump don't stay in the trails.
    for (engine::TrailRenderer* trail : trails) trail->Clear();
}

void MovraStandardInput::OnFrame() {
    engine::CarController* car = carController.get();
    if (!IsPlaying()) {
        if (car) {
            car->motor = 0;
            car->steering = 0;
        }
        return;
    }
    if (Reports(circle) && enableInput && car) {
        const float handbrake = getInput(handbrakeInput);
        const float boost = getInput(boostInput);
        if (IsPlaying() && Reports(circle2)) {
            car->handbrake = handbrake >= 0.5f;
            car->boost = boost;
        }
        // Returns without touching motor and steering, which keep the values from the physics
        // step.
        return;
    }
    if (car) {
        car->motor = 1;
        car->steering = 0;
    }
}

}  // namespace game
