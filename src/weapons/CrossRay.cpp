/*
 * Casts a ray along the entity's forward axis each frame and records in front whether the nearest
 * thing hit lacks the behindTag.
 */
#include "weapons/CrossRay.h"

#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace game {

void CrossRay::Fields(engine::FieldVisitor& v) {
    v("frontTag", frontTag);
    v("behindTag", behindTag);
    v("targetLayer", targetLayer);
    v("front", front);
}

void CrossRay::OnFrame() {
    const engine::Vector3 forward = transform().forward();
    const float length = glm::length(forward);
    // A forward vector of almost no length becomes zero, as dividing by it would give unusable
    // components.
    const engine::Vector3 direction = length > 1e-5f ? forward / length : engine::Vector3(0);
    engine::RaycastHit hit;
    auto& physics = world().System<engine::PhysicsWorld>();
    if (!physics.Raycast(transform().position(), direction, &hit, engine::PhysicsWorld::kInfinity,
                         static_cast<uint32_t>(targetLayer), true))
        return;
    engine::Entity* hitEntity = hit.entity();
    // A hit that yields no entity also counts as front.
    front = !(hitEntity && hitEntity->CompareTag(behindTag));
}

}  // namespace game
