/*
 * Puts the camera at the target plus the offset at once on start, then eases it there in each late
 * frame, turning it to face the target after the move.
 */
#include "cosmetics/CameraFollow.h"

#include "platform/core/Time.h"

namespace game {

namespace math = engine::math;

void CameraFollow::Fields(engine::FieldVisitor& v) {
    v("target", target);
    v("offset", offset);
    v("followRate", followRate);
}

void CameraFollow::OnStart() {
    if (const engine::Entity* followed = target.get()) {
        transform().SetPosition(followed->transform().position() + offset);
        transform().LookAt(followed->transform().position());
    }
}

void CameraFollow::OnLateFrame() {
    const engine::Entity* followed = target.get();
    if (!followed) return;
    const engine::Vector3 goal = followed->transform().position() + offset;
    // The clamp stops a long frame from overshooting: at rate 6, 0.2 s gives 1.2, held at 1.
    transform().SetPosition(math::Lerp(transform().position(), goal, math::Clamp01(followRate * engine::Time::deltaTime())));
    transform().LookAt(followed->transform().position());
}

}  // namespace game
