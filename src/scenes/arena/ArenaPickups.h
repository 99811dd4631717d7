#pragma once
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"

namespace game {

class ParentCalculater;
struct ArenaLevelSet;
struct ArenaScreen;

// The pickups of the arena. Health: a spawner of six round the middle and one of four out on
// the ring, every pickup serving the player's car (reached when its body comes near). Coins:
// the coin spots of every level template, taken by the player's car (tagged "Player").
class ArenaPickups {
public:
    static void Build(engine::Scene& scene, engine::Entity& playerBody, ParentCalculater& playerCar);
    static void BuildCoins(engine::Scene& scene, const ArenaLevelSet& levels, const ArenaScreen& screen);
};

}  // namespace game
