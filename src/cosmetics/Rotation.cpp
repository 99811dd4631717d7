#include "cosmetics/Rotation.h"

#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace game {

void Rotation::OnLateFrame() {
    float degrees = engine::Time::deltaTime() * static_cast<float>(speed);
    if (reverse) degrees = -degrees;
    // Turning about an own axis read after the previous turn is a turn about that local
    // axis applied on the right of the local rotation.
    engine::Transform& t = transform();
    engine::Quaternion q = t.localRotation();
    if (x) q = q * engine::math::AngleAxis(degrees, engine::math::kRight);
    if (y) q = q * engine::math::AngleAxis(degrees, engine::math::kUp);
    if (z) q = q * engine::math::AngleAxis(degrees, engine::math::kForward);
    if (x || y || z) t.SetLocalRotation(q);
}

}  // namespace game
