/*
 * Runs the tutorial's ending in a hand-built scene and checks what each moment shows and saves.
 * TipWorld creates the cars and panels, wires them into a TipManager and activates it last. Tests
 * write Prefs first, then call Start, set a car's _dieForUi flag and step through the sequence
 * that follows. The saved TipScene value links the two ends: the ending sets it, and a later start
 * that finds it set goes directly to the loading panel.
 */
#include "garage/TipManager.h"

#include <gtest/gtest.h>

#include <string>

#include "combat/ParentCalculater.h"
#include "flow/FlowWorld.h"
#include "flow/PrefsKeys.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/services/Prefs.h"
#include "platform/ui/Text.h"

namespace {

using game::TipManager;
namespace keys = game::keys;

// Two bare cars and the panels as plain entities, as the tutorial scene wires them: home and
// HUD shown, the rest hidden, the blur shown with its animator off.
struct TipWorld : flow_test::FlowWorld {
    TipManager* tips = nullptr;
    game::ParentCalculater* cars[2] = {};
    engine::Entity *home = nullptr, *hud = nullptr, *levelUp = nullptr, *detail = nullptr, *button = nullptr,
                   *rank = nullptr, *loading = nullptr, *blur = nullptr;
    engine::Text* percentage = nullptr;

    // These members receive their nullptr values after the FlowWorld base has been built, so
    // whatever the callback stores survives only if the callback runs later than that. Call
    // Start() before using the pointers.
    explicit TipWorld(bool withLabel = true)
        : FlowWorld([this, withLabel](engine::Scene& s) {
              for (auto*& car : cars) car = s.CreateEntity("Car")->Add<game::ParentCalculater>();
              home = s.CreateEntity("Home");
              hud = s.CreateEntity("Hud");
              levelUp = Hidden(s, "LevelUp");
              detail = Hidden(s, "Detail");
              button = Hidden(s, "Continue");
              rank = Hidden(s, "Rank");
              loading = Hidden(s, "Loading");
              blur = s.CreateEntity("Blur");
              blur->Add<engine::Animator>()->SetEnabled(false);
              engine::Entity* e = s.CreateEntity("TipManager");
              // Kept inactive while its fields are filled in and switched on as the last step, so
              // the manager first becomes active with its references in place.
              e->SetActive(false);
              tips = e->Add<TipManager>();
              for (auto* car : cars) tips->_parentCalc.emplace_back(car);
              tips->homePanel = home;
              tips->hudPanel = hud;
              tips->levelUpPanel = levelUp;
              tips->itemDetail = detail;
              tips->detContButon = button;
              tips->rankPanel = rank;
              tips->loadingPanel = loading;
              tips->blur = blur;
              if (withLabel) {
                  percentage = s.CreateEntity("Percentage")->Add<engine::Text>();
                  tips->percentageText = percentage;
              }
              e->SetActive(true);
          }, "TipScene") {}

    static engine::Entity* Hidden(engine::Scene& s, const char* name) {
        engine::Entity* e = s.CreateEntity(name);
        e->SetActive(false);
        return e;
    }
    // The blur entity is active from the beginning, so its animator is what tells whether the
    // ending has got that far.
    bool blurOn() const { return blur->Get<engine::Animator>()->enabled(); }
};

struct StartCase {
    int tipScene;
    bool straightToLoading;
};

class TipManagerStartTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(TipManagerStartTest, AFinishedTutorialGoesStraightToLoading) {
    TipWorld w;
    engine::Prefs::SetInt(keys::TipScene, GetParam().tipScene);
    w.Start();
    EXPECT_EQ(w.home->activeSelf(), !GetParam().straightToLoading);
    EXPECT_EQ(w.hud->activeSelf(), !GetParam().straightToLoading);
    EXPECT_EQ(w.loading->activeSelf(), GetParam().straightToLoading);
}

// Of the values tried, 0 alone lets the tutorial play. Even -3 counts as finished, so the check is
// against zero rather than for 1.
INSTANTIATE_TEST_SUITE_P(Saved, TipManagerStartTest,
                         ::testing::Values(StartCase{0, false}, StartCase{1, true}, StartCase{-3, true}));

class TipManagerEndingTest : public ::testing::TestWithParam<int> {};

// Either car's death runs the ending; each step runs once although an instance of the
// sequence starts in every frame from the death on.
TEST_P(TipManagerEndingTest, ADeathRunsEachStepOnceAtItsTime) {
    TipWorld w;
    engine::Prefs::SetInt(keys::Level, 3);
    w.Start();
    w.Step();
    engine::LogCapture log;
    w.cars[GetParam()]->_dieForUi = true;

    // Measured from the death, the checks fall at 1.95, 2.05, 3.05, 3.25 and 4.25 s. The level-up
    // panel therefore opens at about 2 s, the blur follows by 3.05 s, the detail panel opens
    // between 3.05 and 3.25 s, and the button comes by 4.25 s.
    w.StepSeconds(1.95);
    EXPECT_FALSE(w.levelUp->activeSelf());
    EXPECT_TRUE(w.home->activeSelf());
    w.StepSeconds(0.1);
    EXPECT_TRUE(w.levelUp->activeSelf());
    EXPECT_FALSE(w.home->activeSelf());
    EXPECT_FALSE(w.hud->activeSelf());
    // The ending puts the saved level back to 1, while the analytics event and the log line
    // checked below still carry the 3 from before.
    EXPECT_EQ(engine::Prefs::GetInt(keys::Level), 1);
    EXPECT_FALSE(w.blurOn());

    w.StepSeconds(1.0);
    EXPECT_TRUE(w.blurOn());
    EXPECT_FALSE(w.detail->activeSelf());
    w.StepSeconds(0.2);
    EXPECT_TRUE(w.detail->activeSelf());
    EXPECT_FALSE(w.button->activeSelf());
    // The tutorial is not yet marked as finished at this point, so a restart now would play it
    // again. The mark is there by the time the button shows.
    EXPECT_EQ(engine::Prefs::GetInt(keys::TipScene), 0);
    w.StepSeconds(1.0);
    EXPECT_TRUE(w.button->activeSelf());
    EXPECT_EQ(engine::Prefs::GetInt(keys::TipScene), 1);

    // Hidden again by the player's continue: a later instance must not show it again.
    w.detail->SetActive(false);
    // A marker value: if the level-up step ran a second time, it would put 1 back in place of this
    // 5.
    engine::Prefs::SetInt(keys::Level, 5);
    w.StepSeconds(10);
    EXPECT_FALSE(w.detail->activeSelf());
    EXPECT_EQ(engine::Prefs::GetInt(keys::Level), 5);
    // An assertion rather than an expectation, so the test ends here unless there is exactly one
    // event and index 0 can be read.
    ASSERT_EQ(w.analyticsEvents().size(), 1u);
    EXPECT_EQ(w.analyticsEvents()[0], (engine::AnalyticsEvent{"Complete", 3, ""}));
    EXPECT_EQ(log.Count("Level Completed3"), 1);
    EXPECT_FALSE(w.loading->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Cars, TipManagerEndingTest, ::testing::Values(0, 1));

TEST(TipManagerTest, NoDeathNoEnding) {
    TipWorld w;
    w.Start();
    // More than twice as long as the whole ending takes, so a sequence started without a death
    // would have opened its panel by now.
    w.StepSeconds(10);
    EXPECT_FALSE(w.levelUp->activeSelf());
    EXPECT_TRUE(w.home->activeSelf());
    EXPECT_TRUE(w.analyticsEvents().empty());
}

TEST(TipManagerTest, ThePercentageCountsToTheHighNinetiesInOneSecondAndStays) {
    TipWorld w;
    w.Start();
    w.Step();
    w.cars[0]->_dieForUi = true;
    while (!w.levelUp->activeSelf()) w.Step();
    // The loop above stops on the very frame that opens the panel, which is where the count
    // begins. Thirty frames later it is halfway.
    EXPECT_EQ(w.percentage->text, "0%");
    w.Step(30);
    EXPECT_EQ(w.percentage->text, "50%");
    w.Step(60);
    const std::string last = w.percentage->text;
    // stoi reads the leading digits and stops at the percent sign.
    const int shown = std::stoi(last);
    // The last update may land just short of the end, so anything from 98 to 100 is accepted. What
    // matters next is that the text no longer changes.
    EXPECT_GE(shown, 98);
    EXPECT_LE(shown, 100);
    w.StepSeconds(3.0);
    EXPECT_EQ(w.percentage->text, last);
}

TEST(TipManagerTest, WithoutALabelTheEndingStillRuns) {
    TipWorld w(false);
    w.Start();
    w.Step();
    w.cars[1]->_dieForUi = true;
    // Long enough to pass the last step, so the button proves that a missing label did not break
    // off the sequence.
    w.StepSeconds(5);
    EXPECT_TRUE(w.button->activeSelf());
}

TEST(TipManagerTest, ContinueOpensTheRankPanelWhoseButtonShowsTheLoading) {
    TipWorld w;
    w.Start();
    w.tips->DetailContButton();
    EXPECT_TRUE(w.rank->activeSelf());
    EXPECT_FALSE(w.loading->activeSelf());
    w.tips->RankButton();
    EXPECT_FALSE(w.rank->activeSelf());
    EXPECT_TRUE(w.loading->activeSelf());
}

TEST(TipManagerTest, FormatsThePercentageWithoutDecimals) {
    TipWorld w;
    w.Start();
    // Values are rounded, not cut off: 37.6 gives 38. An exact half goes up, so 0.5 shows 1%,
    // where rounding halves to even would show 0%.
    for (auto [value, shown] : {std::pair{57.4f, "57%"}, {37.6f, "38%"}, {0.5f, "1%"}, {100.0f, "100%"}}) {
        w.tips->UpdatePercentageText(value);
        EXPECT_EQ(w.percentage->text, shown) << value;
    }
}

}  // namespace
