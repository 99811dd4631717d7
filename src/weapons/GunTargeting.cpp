/*
 * Picks and keeps a turret's target by distance and by whether the car is alive, with the chosen
 * target held in the caller's reference between calls.
 */
#include "weapons/GunTargeting.h"

#include "combat/ParentCalculater.h"
#include "movement/BothMovingV2.h"

namespace game {

using engine::Entity;

bool GunTargeting::CarAlive(const Entity& candidate) {
    const BothMovingV2* movement = candidate.Get<BothMovingV2>();
    const Entity* root = movement ? movement->_thisParent.get() : nullptr;
    const ParentCalculater* car = root ? root->Get<ParentCalculater>() : nullptr;
    return car && !car->_dieForUi;
}

// A missing root or damage state counts as not dead here, whereas CarAlive treats it as not alive.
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
    // Exactly at distance a car is not picked above, but one already targeted is kept.
    if (glm::distance(from, current->transform().position()) > distance || !CarAlive(*current)) {
        target = nullptr;
        return nullptr;
    }
    return current;
}

}  // namespace game
