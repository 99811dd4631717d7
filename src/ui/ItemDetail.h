#pragma once
#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Script.h"

namespace game {

// The reward item of the level just reached, opened by the level-up display after a level-up.
// Before its first frame it shows only the item of "Level" and the claim button 0.5 s later;
// the claim opens the leaderboard, closes the level complete panel and hides this panel. A
// level without an item shows none and is logged; the saved progress is left as it is.
class ItemDetail : public engine::Script {
public:
    // Entry 0 is the item of level 2.
    std::vector<engine::Ref<engine::Entity>> items;
    engine::Ref<engine::Entity> leaderBoard;
    engine::Ref<engine::Entity> contButton;
    engine::Ref<engine::Entity> levelCompletedPanel;
    float maxtime = 0;
    float nowtime = 0;

    void OnStart() override;
    // Whether `items` holds an entry for `level`.
    bool HasItemFor(int level) const;

    engine::Routine DelayContButtonEnable();
    engine::Routine DelayFalse();
    void ClaimButton();

    void Fields(engine::FieldVisitor& v) override {
        v("items", items);
        v("leaderBoard", leaderBoard);
        v("contButton", contButton);
        v("levelCompletedPanel", levelCompletedPanel);
        v("maxtime", maxtime);
        v("nowtime", nowtime);
    }
};

}  // namespace game
