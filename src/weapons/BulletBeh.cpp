#include "weapons/BulletBeh.h"

#include "combat/ParentCalculater.h"
#include "platform/core/Log.h"

namespace game {

void BulletBeh::Fields(engine::FieldVisitor& v) {
    v("detected", detected);
    v("Parent", Parent);
}

void BulletBeh::OnStart() { detected = false; }

void BulletBeh::OnTriggerContact(engine::Collider& other) { engine::Log::Debug(other.entity().name()); }

void BulletBeh::RemoveHealth(engine::Entity& enemy) {
    // A car that died since the shot was aimed must not die twice.
    auto* car = enemy.Get<ParentCalculater>();
    if (car && !car->_dieForUi) car->BulletRemove(Parent.get(), &entity());
}

}  // namespace game
