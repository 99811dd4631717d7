#pragma once
#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/Ref.h"
#include "platform/core/Script.h"

namespace engine {
class BoxCollider;
}

namespace game {

// On a car's detection parent: lists the box colliders of its zones (its children) and the
// car's details, so a hit can switch every zone off and on at once.
class DetectParent : public engine::Script {
public:
    // One entry per child in hierarchy order; a child without a box collider leaves an empty
    // entry, which DisableAll/EnableAll skip. A spent zone removes its own.
    std::vector<engine::Ref<engine::BoxCollider>> colliders;
    std::vector<engine::Ref<engine::Entity>> targetObjects;
    engine::Ref<engine::Entity> detailParent;

    void OnStart() override;
    void Fields(engine::FieldVisitor& v) override;

    void DisableAll();
    void EnableAll();
    void Remove(const engine::BoxCollider& collider);

private:
    void SetAllEnabled(bool enabled);
};

}  // namespace game
