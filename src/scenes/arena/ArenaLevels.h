#pragma once
#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace game {

// One level template of the arena, spawned by the level manager at the world origin.
//   "Coins"   the coin spots of the level: spinning coins with a trigger box on the pickup
//             layer, waiting for their pickup script
//   "Flags"   corner posts in the level's colour: what tells the levels apart at a glance
struct LevelTemplate {
    engine::Entity* root = nullptr;
    engine::Entity* coins = nullptr;
};

struct ArenaLevelSet {
    std::vector<LevelTemplate> levels;
    std::vector<LevelTemplate> bonusLevels;
};

class ArenaLevels {
public:
    static constexpr int kRegularLevels = 3;
    static constexpr const char* kCoinsChild = "Coins";

    static ArenaLevelSet Build(engine::Scene& scene);

private:
    static LevelTemplate BuildLevel(engine::Scene& scene, const char* name, engine::Color flagColor,
                                    const std::vector<engine::Vector2>& coinSpots);
    static void Coin(engine::Scene& scene, engine::Entity& parent, int index, engine::Vector2 spot);
    // Coin spots (x, z on the floor) evenly along a line and round a circle.
    static std::vector<engine::Vector2> Line(engine::Vector2 from, engine::Vector2 to, int count);
    static std::vector<engine::Vector2> Circle(float radius, int count, float turnDegrees);
};

}  // namespace game
