#include "movement/MainMoving.h"

#include "platform/core/Time.h"

namespace game {

namespace math = engine::math;

void MainMoving::Fields(engine::FieldVisitor& v) {
    v("body", body);
    v("target", target);
    v("rotationSpeed", rotationSpeed);
}

void MainMoving::OnFrame() {
    engine::Entity* b = body.get();
    const engine::Entity* t = target.get();
    if (!b || !t) return;
    engine::Transform& turned = b->transform();
    const engine::Vector3 toTarget = t->transform().position() - turned.position();
    // A target on the body has no direction; turning to the identity would be a jump.
    if (glm::length(toTarget) <= 1e-5f) return;
    turned.SetRotation(math::Slerp(turned.rotation(), math::LookRotation(toTarget),
                                   rotationSpeed * engine::Time::deltaTime()));
}

}  // namespace game
