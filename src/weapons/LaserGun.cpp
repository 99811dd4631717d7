#include "weapons/LaserGun.h"

#include "combat/ParentCalculater.h"
#include "flow/PlayState.h"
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
    if (GunTargeting::OwnerDead(thisParent.get())) {
        _target = nullptr;
        return;
    }
    const Entity* target = GunTargeting::Choose(transform().position(), distance, players, _target);
    if (!target || !IsPlaying()) return;
    transform().LookAt(target->transform().position() + engine::Vector3(0, kAimHeight, 0));
    if (shootCond) {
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
