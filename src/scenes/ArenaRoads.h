#pragma once
#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/Scene.h"

namespace game {

// The arena's ground: the floor and outer walls every layout shares, the three alternative
// road layouts the game manager picks from (each its own obstacles, ramps and colours), and
// the centre barriers that only the third layout removes (the game manager's removePos).
struct ArenaGround {
    engine::Entity* floor = nullptr;
    engine::Entity* roads[3] = {};
    std::vector<engine::Entity*> removePos;
};

class ArenaRoads {
public:
    static constexpr float kHalfSize = 30;

    static ArenaGround Build(engine::Scene& scene);

private:
    static void BuildWalls(engine::Scene& scene, engine::Entity* parent);
    static engine::Entity* BuildCrossroads(engine::Scene& scene);
    static engine::Entity* BuildPillars(engine::Scene& scene);
    static engine::Entity* BuildCanyon(engine::Scene& scene);
};

}  // namespace game
