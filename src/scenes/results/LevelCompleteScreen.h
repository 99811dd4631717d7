#pragma once
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"

namespace game::results {

// The level complete panel (inactive, opened by the match timer): the title, the replay
// button, the level-up display with its vertical experience bar (a cover over the fill, 2.3
// tall when the bar is empty, in the panel's colour so it also hides what it covers past the
// bar's top), the percentage and the reward picture, and the item detail with one reward item
// per level 2 to 10 and its claim button. `leaderboard` is what the display and claim open.
class LevelCompleteScreen {
public:
    static constexpr int kRewardLevels = 9;
    // Reward pictures and names of levels 2 to 10: the garage parts each level unlocks.
    static constexpr const char* kRewardSprites[kRewardLevels] = {
        "Saw1", "SideArmor1", "WheelShield1", "Gun1", "Saw2", "SideArmor2", "WheelShield2", "Gun2", "Saw3"};
    static constexpr const char* kRewardNames[kRewardLevels] = {
        "SAW", "SIDE ARMOR", "WHEEL SHIELD", "GUN", "SAW II", "SIDE ARMOR II", "WHEEL SHIELD II", "GUN II", "SAW III"};

    static engine::Entity* Build(engine::Scene& s, engine::Entity& canvas, engine::Entity& leaderboard);

private:
    static engine::Entity* BuildLevelUp(engine::Scene& s, engine::Entity& panel, engine::Entity& detail,
                                        engine::Entity& leaderboard);
    static engine::Entity* BuildItemDetail(engine::Scene& s, engine::Entity& panel, engine::Entity& leaderboard);
};

}  // namespace game::results
