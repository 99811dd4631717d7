#include "movement/JoyStickMovement.h"

#include <cmath>

#include "platform/core/Time.h"

namespace game {

using engine::Vector3;
namespace math = engine::math;

void JoyStickMovement::Fields(engine::FieldVisitor& v) {
    v("_joystick", _joystick);
    v("target", target);
    v("rotationSpeed", rotationSpeed);
    v("distanceFromParent", distanceFromParent);
}

float JoyStickMovement::StickAngle(float horizontal, float vertical) {
    const float angle = std::atan2(horizontal, vertical);
    return std::isfinite(angle) ? angle : 0.0f;
}

void JoyStickMovement::OnFrame() {
    engine::Entity* parent = entity().parent();
    const engine::Entity* followed = target.get();
    if (parent && followed) parent->transform().SetPosition(followed->transform().position());
    Vector3 center = parent ? parent->transform().position() : Vector3(0);
    if (!parent && followed) center = followed->transform().position();

    const engine::Joystick* stick = _joystick.get();
    const float angle = stick ? StickAngle(stick->Horizontal(), stick->Vertical()) : 0.0f;
    const Vector3 own = transform().position();
    transform().SetPosition({center.x + std::sin(angle) * distanceFromParent, own.y,
                             center.z + std::cos(angle) * distanceFromParent});
    transform().SetRotation(math::Slerp(transform().rotation(), math::Euler(0, angle * math::kRadToDeg, 0),
                                        rotationSpeed * engine::Time::deltaTime()));
}

}  // namespace game
