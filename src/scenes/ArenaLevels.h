#pragma once
#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/Scene.h"

namespace game {

// One level template of the arena, spawned by the level manager at the world origin.
//   "cars"         empty: the match's cars are built into it (see ArenaScene)
//   "SpawnPoints"  seven markers where the cars start, the player's first
//   decorations    what tells the levels apart
struct LevelTemplate {
    engine::Entity* root = nullptr;
    engine::Entity* cars = nullptr;
    engine::Entity* spawnPoints = nullptr;
};

struct ArenaLevelSet {
    std::vector<LevelTemplate> levels;
    std::vector<LevelTemplate> bonusLevels;
};

class ArenaLevels {
public:
    static constexpr int kRegularLevels = 3;
    static constexpr int kSpawnPoints = 7;
    static constexpr const char* kCarsChild = "cars";

    static ArenaLevelSet Build(engine::Scene& scene);

private:
    static LevelTemplate BuildLevel(engine::Scene& scene, const char* name, float spawnRadius, float turn,
                                    engine::Color flagColor);
};

}  // namespace game
