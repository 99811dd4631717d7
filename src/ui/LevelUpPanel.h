#pragma once
#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Script.h"

namespace engine {
class Sprite;
class Text;
}  // namespace engine

namespace game {

// The level-up display a won match shows (the level complete panel's itemGlowPanel). Before
// its first frame it shows the reward picture of "Level" (2 to 10 only; otherwise it does
// nothing), sets the experience bar's cover to the experience before the match, then animates
// the cover to the experience after it while a percentage counts 0 to 100 over `duration`,
// and opens the item detail (levelled up) or the leaderboard; it hides itself 3 s later.
// The cover's local y scale is 2.3 for an empty bar and 0 for a full one.
class LevelUpPanel : public engine::Script {
public:
    static constexpr float kEmptyCoverScale = 2.3f;
    // The level whose reward is the first entry of the pictures and items.
    static constexpr int kFirstRewardLevel = 2;

    engine::Ref<engine::Entity> _blur;
    engine::Ref<engine::Entity> _continueButton;
    engine::Ref<engine::Entity> _leaderBoardPanel;
    engine::Ref<engine::Entity> _detailItem;
    engine::Ref<engine::Entity> itemImage;
    int bigDeltaExp = 0;
    int deltaExp = 0;
    int maxExp = 0;
    int minExp = 0;
    int afterExp = 0;
    int currExp = 0;
    int mintoDelta = 0;
    int targetExp = 0;
    // Entry 0 is the picture of level 2.
    std::vector<const engine::Sprite*> rewardImages;
    float _percentOfChange = 0;
    float scaledY = 0;
    float duration = 1;
    // May be absent.
    engine::Ref<engine::Text> percentageText;

    void OnStart() override;

    engine::Routine DelayBlurMoving();
    engine::Routine DelayFalse();
    // Computes the bar for the level complete panel's currentLevel: the cover's start (started,
    // applied at once) or its target (scaledY). False, changing nothing, when the thresholds
    // have no entries for that level or the panel is missing.
    bool BlurCalculater(bool started);
    void UpdatePercentageText(float percentage);
    void ConinueAndClaimButton();

    void Fields(engine::FieldVisitor& v) override {
        v("_blur", _blur);
        v("_continueButton", _continueButton);
        v("_leaderBoardPanel", _leaderBoardPanel);
        v("_detailItem", _detailItem);
        v("itemImage", itemImage);
        v("bigDeltaExp", bigDeltaExp);
        v("deltaExp", deltaExp);
        v("maxExp", maxExp);
        v("minExp", minExp);
        v("afterExp", afterExp);
        v("currExp", currExp);
        v("mintoDelta", mintoDelta);
        v("targetExp", targetExp);
        v("_percentOfChange", _percentOfChange);
        v("scaledY", scaledY);
        v("duration", duration);
        v("percentageText", percentageText);
    }

private:
    void ShowRewardPicture(int level);
    void SetCoverScaleY(float y);
    engine::Routine AnimateCover();
};

}  // namespace game
