#pragma once
#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace game {

// Target choice shared by the gun and the laser gun. Candidates are bodies of computer-driven
// cars carrying BothMovingV2, whose _thisParent names the car root with its damage state.
class GunTargeting {
public:
    // A candidate's car is alive: its damage state exists and is not dead.
    static bool CarAlive(const engine::Entity& candidate);
    // The gun's own car (rooted at `root`) has died: a dead car's turrets fall silent.
    static bool OwnerDead(const engine::Entity* root);
    // Every frame: the last candidate closer than `distance` whose car is alive becomes the
    // target (the current one has no priority); then a target farther than `distance` or
    // whose car is dead is dropped. Returns the target, or nullptr.
    static engine::Entity* Choose(const engine::Vector3& from, float distance,
                                  const std::vector<engine::Ref<engine::Entity>>& candidates,
                                  engine::Ref<engine::Entity>& target);
};

}  // namespace game
