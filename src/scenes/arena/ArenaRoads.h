#pragma once
#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/Scene.h"

namespace game {

// The arena's ground: the floor and outer walls every layout shares, the three alternative
// road layouts the game manager picks from (each its own obstacles, ramps and colours), the
// centre barriers that only the third layout removes (the game manager's removePos) and the
// bots' waypoints, which lie clear of every layout's obstacles.
struct ArenaGround {
    engine::Entity* floor = nullptr;
    engine::Entity* roads[3] = {};
    std::vector<engine::Entity*> removePos;
    engine::Entity* waypoints = nullptr;
};

class ArenaRoads {
public:
    static constexpr float kHalfSize = 30;
    // World height of the floor's top. Knocked-off details come to rest at 45.3 (Detail), so
    // the floor lies just under their centres.
    static constexpr float kFloorHeight = 45.2f;

    static ArenaGround Build(engine::Scene& scene);
    // Grass round a floor of this half size, out to four times as far, just below its top.
    static engine::Entity* BuildOutskirts(engine::Scene& scene, engine::Entity* parent, float floorHalfSize);

private:
    static void BuildWalls(engine::Scene& scene, engine::Entity* parent);
    static engine::Entity* BuildWaypoints(engine::Scene& scene, engine::Entity* parent);
    static engine::Entity* BuildCrossroads(engine::Scene& scene);
    static engine::Entity* BuildPillars(engine::Scene& scene);
    static engine::Entity* BuildCanyon(engine::Scene& scene);
    static engine::Entity* Road(engine::Scene& scene, const char* name);
};

}  // namespace game
