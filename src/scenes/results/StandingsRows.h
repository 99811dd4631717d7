#pragma once
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"

namespace game {
class GameManager;
}

namespace game::results {

// The in-match standings: `rows` rows down the top-left of `parent` (the HUD), each a
// background image whose children are the "name: health" label, the dead mark and the player
// mark, as SortKillCount colours and marks them. Appends the labels to the manager's texts.
class StandingsRows {
public:
    static engine::Entity* Build(engine::Scene& s, engine::Entity& parent, GameManager& manager, int rows);
};

}  // namespace game::results
