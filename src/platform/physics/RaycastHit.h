#pragma once
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"

namespace engine {

class Entity;

// What a ray cast hit: the point on the collider's surface, the surface normal there, the
// distance from the ray's origin and the collider.
struct RaycastHit {
    Vector3 point{0};
    Vector3 normal{0};
    float distance = 0;
    Ref<Collider> collider;

    // The hit collider's entity, or nullptr once it is gone.
    Entity* entity() const {
        Collider* c = collider.get();
        return c ? &c->entity() : nullptr;
    }
};

}  // namespace engine
