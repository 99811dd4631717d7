#pragma once
#include "platform/core/Entity.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Script.h"
#include "platform/core/WorldUnique.h"

namespace game {

// The panel a won match opens. Every activation advances the arena layout ("UnLimitedLevel"
// 0 -> 1 -> 2 -> 0); while "Level" is at most 8 it reports Complete with the level before
// the match's experience, pays 10 experience, recomputes "Level" and records the level and
// experience before and after for the level-up display (itemGlowPanel, shown 0.2 s later);
// above 8 it opens the leaderboard at once. The first activation also pays the rank reward.
// Everything is written in the activation's frame, so the store commits the match's rewards
// together and no later button or crash can lose a part of them; the screens that follow
// only show them. The title follows on the next frame. Unique per scene: a second panel
// destroys its own entity on creation.
class LevelCompletePanel : public engine::Script {
public:
    static engine::WorldUnique<LevelCompletePanel> instance;
    // The live panel, or nullptr.
    static LevelCompletePanel* Instance() { return instance.get(); }

    engine::Ref<engine::Entity> levelCompleteText;
    // Shown by the scene, not by code.
    engine::Ref<engine::Entity> replayButton;
    // The level-up display (LevelUpPanel).
    engine::Ref<engine::Entity> itemGlowPanel;
    // The leaderboard (EndList).
    engine::Ref<engine::Entity> _ranking;
    int levelCoin = 0;
    int currentLevel = 0;
    int afterLevel = 0;
    int currentExp = 0;
    int afterExp = 0;
    bool _addLevel = false;

    void OnCreate() override;
    void OnActivate() override;

    void Earn();
    // Reloads the active scene through the game manager.
    void Replay();
    engine::Routine WaitAndEnable(float time, engine::Ref<engine::Entity> target);

    void Fields(engine::FieldVisitor& v) override {
        v("levelCompleteText", levelCompleteText);
        v("replayButton", replayButton);
        v("itemGlowPanel", itemGlowPanel);
        v("_ranking", _ranking);
        v("levelCoin", levelCoin);
        v("currentLevel", currentLevel);
        v("afterLevel", afterLevel);
        v("currentExp", currentExp);
        v("afterExp", afterExp);
        v("_addLevel", _addLevel);
    }

private:
    void PayExperience();

    bool rankRewardPaid = false;
};

}  // namespace game
