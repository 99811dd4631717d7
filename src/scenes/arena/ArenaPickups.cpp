/*
 * Places the arena's health pickups and arms the coins of the level templates. Build puts two
 * spawners at the arena's centre and assigns both to the player's car. BuildCoins works on the
 * templates themselves, so the levels and the screen must be built before it runs.
 */
#include "scenes/arena/ArenaPickups.h"

#include "scenes/arena/ArenaLevels.h"
#include "scenes/arena/ArenaPanels.h"
#include "scenes/arena/ArenaRoads.h"
#include "scenes/cars/HealthPickupTemplates.h"
#include "scenes/rewards/TrackCoins.h"

namespace game {

void ArenaPickups::Build(engine::Scene& scene, engine::Entity& playerBody, ParentCalculater& playerCar) {
    using cars::HealthPickupTemplates;
    struct Spawner {
        int pickups;
        float radius;
        float yaw;
    };
    // Clear of the centre barriers and the canyon walls; the ring's pickups sit between the
    // corner blocks and the walls.
    const Spawner spawners[] = {{6, 7, 0}, {4, 22, 45}};
    for (const Spawner& s : spawners) {
        engine::Entity* original = HealthPickupTemplates::BuildSpawner(scene, s.pickups, s.radius);
        // Position and yaw go to the instance, not the original; the yaw turns the outer set of
        // four by 45 degrees as a whole.
        engine::Entity* spawner = engine::Instantiate(*original, {0, ArenaRoads::kFloorHeight, 0},
                                                      engine::math::Euler(0, s.yaw, 0));
        HealthPickupTemplates::AssignTarget(*spawner, &playerBody, &playerCar);
    }
}

void ArenaPickups::BuildCoins(engine::Scene& scene, const ArenaLevelSet& levels, const ArenaScreen& screen) {
    using rewards::TrackCoins;
    engine::Entity* text = TrackCoins::BuildIncreaseText(scene);
    engine::Entity* effect = TrackCoins::BuildParticle(scene, *screen.hudPanel, *screen.coinTotal);
    for (const auto* set : {&levels.levels, &levels.bonusLevels}) {
        for (const LevelTemplate& level : *set) {
            // One text and one effect serve all the levels. A level without a coin parent is
            // skipped, since the pointer is dereferenced here.
            if (level.coins) TrackCoins::Arm(*level.coins, *text, *effect);
        }
    }
}

}  // namespace game
