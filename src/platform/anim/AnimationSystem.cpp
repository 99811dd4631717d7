/*
 * Keeps a list of animators it does not own, which add and remove themselves as they attach and
 * detach, and updates the active, enabled ones in registration order.
 */
#include "platform/anim/AnimationSystem.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/core/World.h"

namespace engine {

AnimationSystem::AnimationSystem(World&) {}

void AnimationSystem::UpdateComponents(float dt) {
    for (Animator* animator : animators_) {
        if (animator->isActiveAndEnabled()) animator->Update(dt);
    }
}

void AnimationSystem::Register(Animator* animator) {
    // A repeated registration is ignored, so no animator advances twice a frame.
    if (std::find(animators_.begin(), animators_.end(), animator) == animators_.end()) animators_.push_back(animator);
}

void AnimationSystem::Unregister(Animator* animator) {
    animators_.erase(std::remove(animators_.begin(), animators_.end(), animator), animators_.end());
}

}  // namespace engine
