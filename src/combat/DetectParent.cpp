/*
 * Collects a car's zone colliders and details at the start, then switches the colliders together
 * or drops one. DisableAll and EnableAll act on what `colliders` still holds, so a zone that has
 * taken itself out through Remove is not switched on again by a later EnableAll.
 */
#include "combat/DetectParent.h"

#include <algorithm>

#include "platform/physics/BoxCollider.h"

namespace game {

void DetectParent::Fields(engine::FieldVisitor& v) {
    v("colliders", colliders);
    v("targetObjects", targetObjects);
    v("detailParent", detailParent);
}

void DetectParent::OnStart() {
    if (engine::Entity* details = detailParent.get()) {
        // Children are added behind entries already present, hence the sum.
        targetObjects.reserve(targetObjects.size() + static_cast<size_t>(details->childCount()));
        for (engine::Transform* child : details->transform().children()) targetObjects.emplace_back(&child->entity());
    }
    colliders.reserve(colliders.size() + static_cast<size_t>(entity().childCount()));
    for (engine::Transform* child : transform().children())
        colliders.emplace_back(child->entity().Get<engine::BoxCollider>());
}

void DetectParent::DisableAll() { SetAllEnabled(false); }

void DetectParent::EnableAll() { SetAllEnabled(true); }

void DetectParent::SetAllEnabled(bool enabled) {
    for (const auto& ref : colliders) {
        if (engine::BoxCollider* collider = ref.get()) collider->SetEnabled(enabled);
    }
}

void DetectParent::Remove(const engine::BoxCollider& collider) {
    auto it = std::find_if(colliders.begin(), colliders.end(),
                           [&collider](const engine::Ref<engine::BoxCollider>& c) { return c.get() == &collider; });
    // A collider that is not listed, such as one removed before, changes nothing.
    if (it != colliders.end()) colliders.erase(it);
}

}  // namespace game
