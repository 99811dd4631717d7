/*
 * Switches the beam entity on and off each frame by whether the LaserGun on _parent holds a
 * target, and moves the line's first point along with this entity.
 */
#include "weapons/ShootingLaser.h"

#include "flow/SoundManager.h"
#include "platform/render/LineRenderer.h"
#include "weapons/LaserGun.h"

namespace game {

void ShootingLaser::Fields(engine::FieldVisitor& v) {
    v("_parent", _parent);
    v("startPos", startPos);
    v("endPos", endPos);
    v("_lineRenderer", _lineRenderer);
    v("hitLayer", hitLayer);
    v("shootCond", shootCond);
}

void ShootingLaser::OnFrame() {
    engine::Entity* beam = _lineRenderer.get();
    if (!beam) return;
    const engine::Entity* gunHolder = _parent.get();
    const LaserGun* gun = gunHolder ? gunHolder->Get<LaserGun>() : nullptr;
    // A missing holder, a holder without a LaserGun and a gun without a target all hide the beam
    // the same way.
    if (!gun || !gun->_target) {
        beam->SetActive(false);
        return;
    }
    beam->SetActive(true);
    SoundManager::LaserHum(entity());
    if (auto* line = beam->Get<engine::LineRenderer>()) {
        line->SetPositionCount(2);
        // A beam drawn in its own space (so it turns with its gun) takes the point there.
        const engine::Vector3 start = transform().position();
        line->SetPosition(0, line->useWorldSpace ? start : beam->transform().InverseTransformPoint(start));
    }
}

}  // namespace game
