#pragma once
#include "combat/ParentCalculater.h"
#include "platform/core/Entity.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace app {

// How the players outside the scenes (autopilot, monkey, lab) read a car of the match.

// The damage state on a car's root; nothing once the root is gone.
inline const game::ParentCalculater* CarOf(const engine::Ref<engine::Entity>& root) {
    const engine::Entity* e = root.get();
    return e ? e->Get<game::ParentCalculater>() : nullptr;
}

// The transform that moves with the car: its body's, the root's for a car without one.
inline const engine::Transform& DrivenTransform(const game::ParentCalculater& car) {
    const engine::Entity* body = car.body.get();
    return body ? body->transform() : car.transform();
}

// A point on the arena floor, seen from above.
inline engine::Vector2 Flat(const engine::Vector3& v) { return {v.x, v.z}; }

}  // namespace app
