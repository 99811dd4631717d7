#pragma once
#include "platform/core/Entity.h"
#include "platform/core/Ref.h"
#include "platform/core/Script.h"
#include "platform/physics/Collider.h"

namespace game {

// A gun's projectile. It is launched for show; the gun's shot deals the damage through it
// (RemoveHealth). Its own contacts are only logged.
class BulletBeh : public engine::Script {
private:
    bool detected = false;

public:
    // The root of the car that fired it.
    engine::Ref<engine::Entity> Parent;

    void OnStart() override;
    void OnTriggerContact(engine::Collider& other) override;
    void Fields(engine::FieldVisitor& v) override;

    // A bullet hit from Parent on the car rooted at `enemy`, unless that car is dead already.
    void RemoveHealth(engine::Entity& enemy);
};

}  // namespace game
