#pragma once
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"

namespace game {
class ParentCalculater;
}

namespace game::cars {

// Health pickups for the arena: a spawner (ParentOfHealthObjects) whose children are pickups,
// each a little cross of pixel blocks over a glowing base. The pickups start switched off; the
// spawner brings up to three into play, 8 s after scheduling each.
class HealthPickupTemplates {
public:
    static constexpr int kPixelsPerPickup = 18;

    // `pickups` children spread on a circle of `radius` around the spawner.
    static engine::Entity* BuildSpawner(engine::Scene& scene, int pickups = 4, float radius = 8.0f);
    // Every pickup of a placed spawner serves `car`, reached when `target` comes near.
    static void AssignTarget(engine::Entity& spawner, engine::Entity* target, ParentCalculater* car);
};

}  // namespace game::cars
