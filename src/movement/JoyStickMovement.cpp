/*
 * Places a steering marker around the followed entity, in the direction given by SteeringAngle.
 * That method follows the stick while it is held and, on the frame it is let go, decides whether
 * to keep the last angle. It detects the lift by comparing with the previous call, so it has to
 * run exactly once per frame.
 */
#include "movement/JoyStickMovement.h"

#include <cmath>

#include "cosmetics/ButtonEvent.h"
#include "flow/Setting.h"
#include "platform/core/Time.h"

namespace game {

using engine::Vector3;
namespace math = engine::math;

void JoyStickMovement::Fields(engine::FieldVisitor& v) {
    v("_joystick", _joystick);
    v("target", target);
    v("rotationSpeed", rotationSpeed);
    v("distanceFromParent", distanceFromParent);
    v("carController", carController);
    v("_buttonEvent", _buttonEvent);
}

float JoyStickMovement::StickAngle(float horizontal, float vertical) {
    // Horizontal comes first so that zero is up: a stick at (1, 0) gives pi / 2, which puts the
    // marker on the +x side.
    const float angle = std::atan2(horizontal, vertical);
    return std::isfinite(angle) ? angle : 0.0f;
}

bool JoyStickMovement::InReverse() const {
    const ButtonEvent* gear = _buttonEvent.get();
    return gear && gear->inverseGear;
}

// The setting is read once per lift of the finger: changing it mid-drive changes the next one.
float JoyStickMovement::SteeringAngle() {
    const engine::Joystick* stick = _joystick.get();
    const bool held = stick && stick->held();
    if (held) {
        lastAngle_ = StickAngle(stick->Horizontal(), stick->Vertical());
        autoDriving_ = false;
    } else if (wasHeld_) {
        // Reached only on the first frame after a lift, since wasHeld_ is cleared below.
        autoDriving_ = ReadSetting(settings::AutoDrive) == 1;
        gearAtLift_ = InReverse();
    }
    wasHeld_ = held;
    if (autoDriving_) {
        const engine::CarController* car = carController.get();
        // Checked on the lift frame too, so a handbrake already pulled keeps auto-drive from
        // starting. A missing car or gear button drops just its own condition.
        if ((car && car->handbrake) || InReverse() != gearAtLift_) autoDriving_ = false;
    }
    if (autoDriving_) return lastAngle_;
    return stick ? StickAngle(stick->Horizontal(), stick->Vertical()) : 0.0f;
}

void JoyStickMovement::OnFrame() {
    engine::Entity* parent = entity().parent();
    const engine::Entity* followed = target.get();
    if (parent && followed) parent->transform().SetPosition(followed->transform().position());
    Vector3 center = parent ? parent->transform().position() : Vector3(0);
    // Without a parent the target itself is the centre; without either, the world origin is.
    if (!parent && followed) center = followed->transform().position();

    const float angle = SteeringAngle();
    const Vector3 own = transform().position();
    transform().SetPosition({center.x + std::sin(angle) * distanceFromParent, own.y,
                             center.z + std::cos(angle) * distanceFromParent});
    transform().SetRotation(math::Slerp(transform().rotation(), math::Euler(0, angle * math::kRadToDeg, 0),
                                        rotationSpeed * engine::Time::deltaTime()));
}

}  // namespace game
