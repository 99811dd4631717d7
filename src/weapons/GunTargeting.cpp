#include "weapons/GunTargeting.h"

#include "combat/ParentCalculater.h"
#include "movement/BothMovingV2.h"
#include "movement/PlayState.h"

namespace game {

using engine::Entity;

bool GunTargeting::CarAlive(const Entity& candidate) {
    const BothMovingV2* movement = candidate.Get<BothMovingV2>();
    const Entity* root = movement ? movement->_thisParent.get() : nullptr;
    const ParentCalculater* car = root ? root->Get<ParentCalculater>() : nullptr;
    return car && !car->_dieForUi;
}

bool GunTargeting::OwnerDead(const Entity* root) {
    const ParentCalculater* car = root ? root->Get<ParentCalculater>() : nullptr;
    return car && car->_dieForUi;
}

Entity* GunTargeting::Choose(const engine::Vector3& from, float distance,
                             const std::vector<engine::Ref<Entity>>& candidates, engine::Ref<Entity>& target) {
    for (const engine::Ref<Entity>& candidate : candidates) {
        Entity* p = candidate.get();
        if (p && glm::distance(from, p->transform().position()) < distance && CarAlive(*p)) target = p;
    }
    Entity* current = target.get();
    if (!current) return nullptr;
    if (glm::distance(from, current->transform().position()) > distance || !CarAlive(*current)) {
        target = nullptr;
        return nullptr;
    }
    return current;
}

bool GunTargeting::Aim(engine::Transform& turret, const Entity* owner, float distance,
                       const std::vector<engine::Ref<Entity>>& candidates, engine::Ref<Entity>& target,
                       bool aimOutsidePlay) {
    if (OwnerDead(owner)) {
        target = nullptr;
        return false;
    }
    const Entity* chosen = Choose(turret.position(), distance, candidates, target);
    if (!chosen) return false;
    const bool playing = IsPlaying();
    if (playing || aimOutsidePlay) turret.LookAt(chosen->transform().position() + engine::Vector3(0, kAimHeight, 0));
    return playing;
}

}  // namespace game
