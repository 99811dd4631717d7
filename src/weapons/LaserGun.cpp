#include "weapons/LaserGun.h"

#include "combat/ParentCalculater.h"
#include "weapons/GunTargeting.h"

namespace game {

using engine::Entity;

void LaserGun::Fields(engine::FieldVisitor& v) {
    v("shootPoint", shootPoint);
    v("_target", _target);
    v("_bullet", _bullet);
    v("thisParent", thisParent);
    v("forceCount", forceCount);
    v("distance", distance);
    v("players", players);
    v("hitLayer", hitLayer);
    v("shootCond", shootCond);
}

void LaserGun::OnStart() { shootCond = true; }

void LaserGun::OnFrame() {
    const bool ready = GunTargeting::Aim(transform(), thisParent.get(), distance, players, _target, false);
    if (ready && shootCond) {
        shootCond = false;
        StartRoutine(DelayShootingV2());
    }
}

engine::Routine LaserGun::DelayShootingV2() {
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
