#pragma once
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"

namespace game::results {

// The level complete panel (inactive, opened by the match timer): the title, the replay
// button, the level-up display with its vertical experience bar (a cover over the fill, 2.3
// tall when the bar is empty, in the panel's colour so it also hides what it covers past the
// bar's top), the percentage and the reward picture, and the item detail with one reward item
// per level from 2 and its claim button. A level's reward is the shop item the garage unlocks
// at that level, read from the shop's own catalogue. `leaderboard` is what the display and
// claim open; REPLAY goes on to the chest room, the match's last reward.
class LevelCompleteScreen {
public:
    static engine::Entity* Build(engine::Scene& s, engine::Entity& canvas, engine::Entity& leaderboard);

private:
    static engine::Entity* BuildLevelUp(engine::Scene& s, engine::Entity& panel, engine::Entity& detail,
                                        engine::Entity& leaderboard);
    static engine::Entity* BuildItemDetail(engine::Scene& s, engine::Entity& panel, engine::Entity& leaderboard);
};

}  // namespace game::results
