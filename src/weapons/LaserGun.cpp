#include "weapons/LaserGun.h"

#include "combat/ParentCalculater.h"

namespace game {

using engine::Entity;

void LaserGun::Fields(engine::FieldVisitor& v) {
    SharedFields(v);
    v("hitLayer", hitLayer);
    v("shootCond", shootCond);
}

engine::Routine LaserGun::DelayShooting() {
    co_await engine::WaitSeconds(kBurnDelay);
    const Entity* target = _target.get();
    Entity* root = target ? target->parent() : nullptr;
    auto* car = root ? root->Get<ParentCalculater>() : nullptr;
    // Dead is checked again: the car may have died earlier in this routine pass.
    if (car && !car->_dieForUi) {
        const Entity* beamHolder = entity().child(0);
        car->BulletRemove(thisParent.get(), beamHolder ? beamHolder->child(1) : nullptr);
    }
    shootCond = true;
}

}  // namespace game
