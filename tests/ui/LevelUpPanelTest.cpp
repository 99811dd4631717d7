/*
 * Checks the level-up display: the cover over the experience bar, the percentage, the reward
 * picture and what opens afterwards. LevelUpWorld builds it under an inactive level complete panel
 * and runs a frame, so the level follows from the given experience. Win goes through the panel,
 * which pays the experience and then activates the display; ShowAlone skips that, leaving the
 * panel's recorded levels to the test. The cover's y scale is 2.3 x (1 - fraction), so it reads
 * 2.3 when the bar is empty, 0 when it is full and goes negative past full.
 */
#include "ui/LevelUpPanel.h"

#include <gtest/gtest.h>

#include <vector>

#include "flow/GameManagerRig.h"
#include "flow/PrefsKeys.h"
#include "platform/core/Log.h"
#include "platform/services/Prefs.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "support/TestWorld.h"
#include "ui/LevelCompletePanel.h"

namespace {

using engine::Prefs;
namespace keys = game::keys;

// In level order from level 2, so level 4 takes index 2, Key.
const char* const kRewardNames[] = {"Coin", "Energy", "Key", "Chest", "Heart", "Lock", "Gear", "Circle", "White"};

// The level complete panel with the level-up display as its itemGlowPanel, the display's
// cover (an empty bar), percentage, reward image, item detail and leaderboard. Thresholds
// 0, 10, 20, ... (the rig's level manager).
struct LevelUpWorld {
    flow_test::GameManagerRig rig;
    game::LevelCompletePanel* complete = nullptr;
    game::LevelUpPanel* display = nullptr;
    engine::Entity* cover = nullptr;
    engine::Text* percentage = nullptr;
    engine::UiImage* image = nullptr;
    engine::Entity* detail = nullptr;
    engine::Entity* leaderboard = nullptr;
    testing_support::TestWorld t;

    LevelUpWorld(int exp, bool withPercentage)
        : t([this, exp, withPercentage](engine::Scene& s) {
              Prefs::SetInt(keys::LevelExp, exp);
              rig.Build(s);
              complete = rig.complete->Add<game::LevelCompletePanel>();
              engine::Entity* glow = s.CreateEntity("ItemGlowPanel", rig.complete);
              glow->SetActive(false);
              display = glow->Add<game::LevelUpPanel>();
              cover = s.CreateEntity("Blur", glow);
              // Starts the cover at the empty scale, so a bar that is skipped leaves 2.3 to read.
              cover->transform().SetLocalScale({1, game::LevelUpPanel::kEmptyCoverScale, 1});
              display->_blur = cover;
              // Without a percentage, percentageText stays unset and the display has to run
              // without it.
              if (withPercentage) {
                  percentage = s.CreateEntity("Percentage", glow)->Add<engine::Text>();
                  display->percentageText = percentage;
              }
              engine::Entity* picture = s.CreateEntity("ItemImage", glow);
              image = picture->Add<engine::UiImage>();
              display->itemImage = picture;
              for (const char* name : kRewardNames) display->rewardImages.push_back(engine::SpriteLibrary::Get(name));
              detail = s.CreateEntity("ItemDetail", rig.complete);
              detail->SetActive(false);
              leaderboard = s.CreateEntity("Leaderboard");
              leaderboard->SetActive(false);
              display->_detailItem = detail;
              display->_leaderBoardPanel = leaderboard;
              complete->itemGlowPanel = glow;
              complete->_ranking = leaderboard;
          }) {
        t.Step();
    }
    // Shows the display on its own, outside the level complete panel's win sequence.
    void ShowAlone() {
        // The parent stays inactive, and a child of an inactive entity does not run, so the
        // display is detached first. Activating the parent instead would start the win sequence.
        display->entity().SetParent(nullptr);
        display->entity().SetActive(true);
    }
    float coverY() const { return cover->transform().localScale().y; }
    // Opens the level complete panel and steps until the display has had its first frame.
    void Win() {
        // The loop below ends once the display has started, so use this with levels that are paid,
        // 8 at most; at 9 and 10 the panel goes to the leaderboard and does not open the display.
        rig.complete->SetActive(true);
        while (!display->started()) t.Step();
    }
};

TEST(LevelUpPanelTest, LevelThreeToFourAnimatesTheCoverPastFull) {
    LevelUpWorld w(25, true);
    ASSERT_EQ(Prefs::GetInt(keys::Level), 3);
    w.Win();
    ASSERT_EQ(Prefs::GetInt(keys::Level), 4);
    EXPECT_EQ(w.image->sprite, engine::SpriteLibrary::Get("Key")) << "the picture of level 4";
    EXPECT_EQ(w.display->minExp, 20);
    EXPECT_EQ(w.display->maxExp, 30);
    EXPECT_EQ(w.display->bigDeltaExp, 10);
    // 25 is half-way from 20 to 30: 2.3 x (1 - 0.5) = 1.15.
    EXPECT_NEAR(w.coverY(), 1.15f, 1e-5f);

    w.t.StepSeconds(0.65);
    // The goal is 2.3 x (1 - 1.5) = -1.15, already worked out at this point, while the cover
    // itself is still on its way there; hence the two open bounds on coverY below.
    EXPECT_NEAR(w.display->scaledY, -1.15f, 1e-5f) << "35 >= 30: the fraction is 15 / 10";
    EXPECT_EQ(w.display->deltaExp, 10);
    EXPECT_EQ(w.display->mintoDelta, 15);
    EXPECT_LT(w.coverY(), 1.15f);
    EXPECT_GT(w.coverY(), -1.15f);
    w.t.StepSeconds(1.0);
    EXPECT_NEAR(w.coverY(), -1.15f, 1e-5f);
    // The text is the animation's progress, so it ends at 100% even though the bar's fraction is
    // 1.5.
    EXPECT_EQ(w.percentage->text, "100%");
    EXPECT_FALSE(w.detail->activeSelf());
    w.t.StepSeconds(1.0);
    EXPECT_TRUE(w.detail->activeSelf()) << "levelled up: the item detail opens";
    EXPECT_FALSE(w.leaderboard->activeSelf());
    EXPECT_TRUE(w.display->entity().activeSelf());
    w.t.StepSeconds(3.05);
    EXPECT_FALSE(w.display->entity().activeSelf()) << "the display closes itself 3 s later";
}

TEST(LevelUpPanelTest, LevelOneToTwoCountsTheGainAloneAndWorksWithoutAPercentage) {
    LevelUpWorld w(0, false);
    w.Win();
    ASSERT_EQ(Prefs::GetInt(keys::Level), 2);
    EXPECT_NEAR(w.coverY(), 2.3f, 1e-5f) << "no experience above level 1's start";
    w.t.StepSeconds(0.65);
    // A fraction of 1 brings the cover to 2.3 x 0 = 0, exactly full.
    EXPECT_NEAR(w.display->scaledY, 0, 1e-5f) << "10 < 30: the fraction is the gain 10 / 10";
    w.t.StepSeconds(2.1);
    EXPECT_NEAR(w.coverY(), 0, 1e-5f);
    EXPECT_TRUE(w.detail->activeSelf());
}

TEST(LevelUpPanelTest, ThePercentageShowsTheAnimationsProgress) {
    LevelUpWorld w(25, true);
    // Rounds to the nearest whole number; cutting off the fraction would give 37%.
    w.display->UpdatePercentageText(37.6f);
    EXPECT_EQ(w.percentage->text, "38%");
    w.display->UpdatePercentageText(0);
    EXPECT_EQ(w.percentage->text, "0%");
}

// A saved level outside 2..10 has no reward picture, but the player must still reach the
// leaderboard rather than stay on this screen.
TEST(LevelUpPanelTest, LevelsOutsideTwoToTenShowNoPictureButGoOn) {
    for (int level : {11, 1, -5}) {
        LevelUpWorld w(25, true);
        // Saved after the constructor's frame, which has derived level 3 from the 25 and would
        // overwrite an earlier value.
        Prefs::SetInt(keys::Level, level);
        w.ShowAlone();
        w.t.StepSeconds(6);
        EXPECT_EQ(w.image->sprite, nullptr) << level;
        EXPECT_TRUE(w.detail->activeSelf() || w.leaderboard->activeSelf()) << level;
    }
}

TEST(LevelUpPanelTest, ALevelOutsideTheThresholdsSkipsTheBarWithOneWarningAndGoesOn) {
    LevelUpWorld w(25, true);
    // Set by hand, because the panel is not activated here and the display reads currentLevel
    // through the instance.
    game::LevelCompletePanel::instance = w.complete;
    w.complete->currentLevel = 0;
    engine::LogCapture log;
    w.ShowAlone();
    w.t.StepSeconds(2);
    EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Warning), 1);
    EXPECT_NEAR(w.coverY(), 2.3f, 1e-6f);
    EXPECT_TRUE(w.leaderboard->activeSelf()) << "no level-up recorded: the leaderboard follows";

    // Level n spans the table entries n - 1 to n: level 3 runs from 20 to 30. So level 0 lacks a
    // start and level 11 an end, and the calculation has to refuse both.
    for (int level : {-1, 0, 11, 1000}) {
        w.complete->currentLevel = level;
        EXPECT_FALSE(w.display->BlurCalculater(true)) << level;
    }
    w.complete->currentLevel = 10;
    EXPECT_TRUE(w.display->BlurCalculater(false)) << "the table's last entry is level 10's end";
}

TEST(LevelUpPanelTest, AMissingRewardPictureIsSkipped) {
    LevelUpWorld w(25, true);
    // One picture is left, the one for level 2, while level 4 needs index 2.
    w.display->rewardImages.resize(1);
    w.Win();
    EXPECT_EQ(w.image->sprite, nullptr);
    EXPECT_NEAR(w.coverY(), 1.15f, 1e-5f) << "the bar still runs";
}

}  // namespace
