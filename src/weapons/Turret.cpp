/*
 * Runs the turrets' shared frame step, which keeps at most one shot routine under way for each
 * turret.
 */
#include "weapons/Turret.h"

#include "flow/PlayState.h"
#include "weapons/GunTargeting.h"

namespace game {

void Turret::SharedFields(engine::FieldVisitor& v) {
    v("shootPoint", shootPoint);
    v("_target", _target);
    v("_bullet", _bullet);
    v("thisParent", thisParent);
    v("forceCount", forceCount);
    v("distance", distance);
    v("players", players);
}

void Turret::OnFrame() {
    if (GunTargeting::OwnerDead(thisParent.get())) {
        _target = nullptr;
        return;
    }
    const engine::Entity* target = GunTargeting::Choose(transform().position(), distance, players, _target);
    if (!target) return;
    const bool playing = IsPlaying();
    if (playing || aimOutsidePlay_) transform().LookAt(target->transform().position() + engine::Vector3(0, kAimHeight, 0));
    if (playing && shootCond) {
        // Cleared before the routine starts, so the following frames cannot start a second shot
        // while DelayShooting is still waiting to set it again.
        shootCond = false;
        StartRoutine(DelayShooting());
    }
}

}  // namespace game
