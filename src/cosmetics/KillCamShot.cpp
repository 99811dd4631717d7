/*
 * Aim derives the midpoint and the camera's place from the cars that exist, and OnLateFrame glides
 * there, holding still when neither is left.
 */
#include "cosmetics/KillCamShot.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace game {

bool KillCamShot::Aim(engine::Vector3& centre, engine::Vector3& place) const {
    const engine::Entity* a = victim.get();
    const engine::Entity* b = killer.get();
    if (!a && !b) return false;
    // A missing car takes the other's position, so the span is 0 and the distance kNearest.
    const engine::Vector3 pa = (a ? a : b)->transform().position();
    const engine::Vector3 pb = (b ? b : a)->transform().position();
    centre = (pa + pb) * 0.5f;
    const float span = glm::length(pb - pa);
    // Cars 10 apart give 9 + 1.1 * 10 = 20.
    place = centre + glm::normalize(kFrom) * (kNearest + kPerSpan * span);
    return true;
}

void KillCamShot::OnLateFrame() {
    engine::Vector3 centre;
    engine::Vector3 place;
    if (!Aim(centre, place)) return;
    engine::Transform& t = transform();
    // The first shot jumps into place; later frames close about 8% at 1/60 s, evenly at any frame
    // rate.
    const float k = placed_ ? 1 - std::exp(-kGlide * engine::Time::deltaTime()) : 1;
    placed_ = true;
    t.SetPosition(t.position() + (place - t.position()) * k);
    t.LookAt(centre);
}

}  // namespace game
