#pragma once
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"

namespace game {

class ParentCalculater;

// The health pickups of the arena: a spawner of six round the middle and one of four out on
// the ring, every pickup serving the player's car (reached when its body comes near).
class ArenaPickups {
public:
    static void Build(engine::Scene& scene, engine::Entity& playerBody, ParentCalculater& playerCar);
};

}  // namespace game
