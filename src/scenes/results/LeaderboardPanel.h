#pragma once
#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/Scene.h"

namespace game {
class GameManager;
}

namespace game::results {

// The results leaderboard (inactive, as the level complete panel and level-up display open
// it): a title, one hidden row per car with name, health and "+N" reward cells, and the
// hidden buttons "Continue" (the next scene in build order) and "Garage" ("Upgrade"). Fills
// the manager's end-table lists, coinCollectable and targetname "You".
class LeaderboardPanel {
public:
    static constexpr int kRewards[] = {150, 100, 75, 50, 30, 20, 10};

    static engine::Entity* Build(engine::Scene& s, engine::Entity& canvas, GameManager& manager, int cars);
};

}  // namespace game::results
