/*
 * Clears the "Detected" flag on the animator of the script's own entity; with no animator there,
 * it logs a warning and changes nothing.
 */
#include "cosmetics/AnimEvent.h"

#include "platform/anim/Animator.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"

namespace game {

void AnimEvent::DisableDetection() {
    engine::Animator* animator = entity().Get<engine::Animator>();
    if (!animator) {
        engine::Log::Warning("AnimEvent on '" + entity().name() + "': no animator to end the detection on");
        return;
    }
    animator->SetBool("Detected", false);
}

}  // namespace game
