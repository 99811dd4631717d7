/*
 * Checks the home panel's countdown and the change from home to HUD. The panel counts 3, 2, 1, a
 * second for each number, then puts the manager in Play; a second later the HUD takes its place
 * and reports the level start. A pending level-up swaps the panels without starting play, and a
 * direct call to Play skips the countdown. HomeWorld supplies the panels and the manager, and the
 * tests read the state at chosen times.
 */
#include "ui/HomePanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/FlowWorld.h"
#include "flow/PrefsKeys.h"
#include "platform/core/Log.h"
#include "platform/services/Prefs.h"
#include "ui/MatchPanelsRig.h"

namespace {

using game::GameManager;
using game::GameState;

struct HomeWorld : flow_test::FlowWorld {
    ui_test::MatchPanelsRig panels;
    HomeWorld() : FlowWorld([this](engine::Scene& s) { panels.Build(s); }) {}
    GameManager& manager() { return *panels.rig.manager; }
};

TEST(HomePanelTest, CountsDownThreeTwoOneWithAShrinkingNumberThenStartsTheMatch) {
    HomeWorld w;
    engine::LogCapture log;
    w.Start();
    std::vector<std::string> shown;
    // Stays -1 until the first frame in which the match is in Play.
    double playAt = -1;
    while (w.world.time().time < 3.5) {
        w.Step();
        // Stores a text only when it changes, so the many frames of one number give one entry.
        if (shown.empty() || shown.back() != w.panels.number->text) shown.push_back(w.panels.number->text);
        if (playAt < 0 && w.manager().CheckState(GameState::Play)) playAt = w.world.time().time;
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_NEAR(playAt, 3.0, 0.1);
    EXPECT_EQ(log.Count("Scale animation has finished."), 3);
    EXPECT_EQ(log.Count("Scaling animation has looped three times."), 1);
}

TEST(HomePanelTest, TheNumberShrinksFromDoubleSizeOverEachSecond) {
    HomeWorld w;
    w.Start();
    engine::Transform& number = w.panels.number->entity().transform();
    w.Step();
    EXPECT_NEAR(number.localScale().x, 2.0f, 0.05f);
    // Halfway through its second the number is at 2 - 0.5 = 1.5 times its width, while its depth
    // is at 0.5.
    w.StepSeconds(0.5);
    EXPECT_NEAR(number.localScale().x, 1.5f, 0.05f);
    EXPECT_NEAR(number.localScale().z, 0.5f, 0.05f);
    // Waiting 0.49 s and not 0.5 s reads the scale near 1, before the next number starts again at
    // double size.
    w.StepSeconds(0.49);
    EXPECT_NEAR(number.localScale().y, 1.0f, 0.05f);
}

TEST(HomePanelTest, PlaySwapsHomeForHudOneSecondLaterAndReportsTheLevelStart) {
    HomeWorld w;
    // The arena start derives the level from the experience: 25 is level 3.
    engine::Prefs::SetInt(game::keys::LevelExp, 25);
    engine::LogCapture log;
    w.Start();
    // Play begins at about 3 s and the swap follows at about 4 s, so 3.9 s still shows home and
    // 4.1 s the HUD.
    w.StepSeconds(3.9);
    EXPECT_TRUE(w.manager().CheckState(GameState::Play));
    EXPECT_TRUE(w.panels.rig.home->activeSelf());
    EXPECT_FALSE(w.panels.rig.hud->activeSelf());
    EXPECT_TRUE(w.analyticsEvents().empty());
    w.StepSeconds(0.2);
    EXPECT_FALSE(w.panels.rig.home->activeSelf());
    EXPECT_TRUE(w.panels.rig.hud->activeSelf());
    ASSERT_EQ(w.analyticsEvents().size(), 1u);
    EXPECT_EQ(w.analyticsEvents()[0], (engine::AnalyticsEvent{"Start", 3, ""}));
    EXPECT_EQ(log.Count("Level Started3"), 1);
}

TEST(HomePanelTest, APendingLevelUpStopsTheCountdownBeforePlay) {
    HomeWorld w;
    engine::Prefs::SetInt(game::keys::LevelUp, 1);
    w.Start();
    // Six seconds is well past the usual start of play, so a countdown still running would have
    // changed the state.
    w.StepSeconds(6);
    EXPECT_FALSE(w.panels.rig.home->activeSelf());
    EXPECT_TRUE(w.panels.rig.hud->activeSelf());
    EXPECT_TRUE(w.manager().CheckState(GameState::Start));
    EXPECT_EQ(w.panels.number->text, "3") << "the panel went before its first number finished";
}

TEST(HomePanelTest, PlayFromAControlStartsTheMatchAtOnce) {
    HomeWorld w;
    w.Start();
    w.Step();
    w.panels.homePanel->Play();
    EXPECT_TRUE(w.manager().CheckState(GameState::Play));
    w.StepSeconds(1.05);
    EXPECT_TRUE(w.panels.rig.hud->activeSelf());
    EXPECT_FALSE(w.panels.rig.home->activeSelf());
}

TEST(HomePanelTest, PlayWithoutAGameManagerOnlyWarns) {
    // The panel stands alone here, without a number text or other panels, and has to get through
    // its countdown all the same.
    flow_test::FlowWorld w([](engine::Scene& s) { s.CreateEntity("Home")->Add<game::HomePanel>(); });
    engine::LogCapture log;
    w.Start();
    // The warning comes when the countdown ends at about 3 s, so the wait goes a little beyond it.
    w.StepSeconds(3.5);
    EXPECT_TRUE(log.Contains("HomePanel: no game manager; the match cannot start"));
}

}  // namespace
