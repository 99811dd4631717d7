/*
 * Checks the HUD of a match: level numbers, coin text, start report and touch tip. HudWorld builds
 * the match panels, and ShowHud switches the HUD on without waiting for the countdown. That switch
 * fills the texts, sends the "Start" event and subscribes to the coin ledger; hiding the HUD or
 * ending the scene unsubscribes it. Prefs that the HUD should show must therefore be saved before
 * ShowHud.
 */
#include "ui/HUDPanel.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "flow/CoinManager.h"
#include "flow/FlowWorld.h"
#include "flow/PrefsKeys.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/services/Prefs.h"
#include "ui/MatchPanelsRig.h"

namespace {

using game::GameState;

struct HudWorld : flow_test::FlowWorld {
    ui_test::MatchPanelsRig panels;
    // The base is constructed before panels, so the callback relies on running after construction,
    // once a test calls Start.
    HudWorld() : FlowWorld([this](engine::Scene& s) { panels.Build(s); }) {}
    void ShowHud() {
        panels.rig.hud->SetActive(true);
    }
};

// One saved level and what the HUD makes of it; nullopt means the key is missing. A missing level
// shows as 1 but is reported as 0. The next level is one higher, except that 2147483647, the
// largest int, stays as it is instead of overflowing.
struct LevelCase {
    std::optional<int> saved;
    const char* current;
    const char* next;
    int reported;
};

class HUDPanelLevelTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(HUDPanelLevelTest, ShowsCurrentAndNextLevelAndReportsTheRawLevel) {
    const LevelCase& c = GetParam();
    HudWorld w;
    w.Start();
    // CheckLevel writes the level of the experience at the first frame; set the case after it.
    w.Step();
    if (c.saved) {
        engine::Prefs::SetInt(game::keys::Level, *c.saved);
    } else {
        // The first frame has written a level, so the missing case has to delete the key again.
        engine::Prefs::DeleteKey(game::keys::Level);
    }
    engine::LogCapture log;
    w.ShowHud();
    EXPECT_EQ(w.panels.currentLevel->text, c.current);
    EXPECT_EQ(w.panels.nextLevel->text, c.next);
    ASSERT_EQ(w.analyticsEvents().size(), 1u);
    EXPECT_EQ(w.analyticsEvents()[0], (engine::AnalyticsEvent{"Start", c.reported, ""}));
    EXPECT_EQ(log.Count("Level Started" + std::to_string(c.reported)), 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, HUDPanelLevelTest,
                         ::testing::Values(LevelCase{std::nullopt, "1", "2", 0}, LevelCase{4, "4", "5", 4},
                                           LevelCase{-5, "-5", "-4", -5},
                                           LevelCase{2147483647, "2147483647", "2147483647", 2147483647}));

TEST(HUDPanelTest, EveryActivationReportsTheLevelStartAgain) {
    HudWorld w;
    w.Start();
    w.ShowHud();
    w.panels.rig.hud->SetActive(false);
    w.ShowHud();
    EXPECT_EQ(w.analyticsEvents().size(), 2u);
}

TEST(HUDPanelTest, TheCoinTextShowsTheSavedTotalAndFollowsTheLedger) {
    HudWorld w;
    engine::Prefs::SetInt(game::keys::Coin, 55);
    w.Start();
    w.ShowHud();
    EXPECT_EQ(w.panels.coins->text, "55");
    engine::Prefs::SetInt(game::keys::Coin, 60);
    // The coin goes to the level coins, while the update makes the HUD read the saved total again:
    // the text becomes 60, not 61.
    w.panels.rig.manager->coinManager->UpdateCoin(1);
    EXPECT_EQ(w.panels.coins->text, "60") << "it shows the energy \"Coin\", not the coins";
    EXPECT_EQ(w.panels.rig.manager->coinManager->LevelCoin(), 1);
}

TEST(HUDPanelTest, AHiddenOrDestroyedHudIsNoLongerSubscribed) {
    // The event is static and outlives each world, so the count is compared with its value before
    // this one.
    size_t before = game::CoinManager::UpdateCoinText->subscriberCount();
    {
        HudWorld w;
        w.Start();
        w.ShowHud();
        EXPECT_EQ(game::CoinManager::UpdateCoinText->subscriberCount(), before + 1);
        w.panels.rig.hud->SetActive(false);
        EXPECT_EQ(game::CoinManager::UpdateCoinText->subscriberCount(), before);
        engine::Prefs::SetInt(game::keys::Coin, 9);
        w.panels.rig.manager->coinManager->UpdateCoin(1);
        EXPECT_NE(w.panels.coins->text, "9");
        // Shown again so that the HUD is subscribed when the world is destroyed at the end of this
        // block.
        w.ShowHud();
    }
    EXPECT_EQ(game::CoinManager::UpdateCoinText->subscriberCount(), before) << "a scene's end unsubscribes too";
}

TEST(HUDPanelTest, TheTipGoesAtTheFirstTouchDuringPlayOnly) {
    HudWorld w;
    w.Start();
    w.ShowHud();
    auto& input = w.world.System<engine::InputSystem>();
    input.InjectPointerDown({100, 100});
    w.Step(3);
    EXPECT_TRUE(w.panels.tip->activeSelf()) << "touching during the countdown keeps the tip";
    // The pointer is released before play starts, so the next press counts as a new touch.
    input.InjectPointerUp({100, 100});
    w.Step();
    w.panels.rig.manager->SetState(GameState::Play);
    w.Step();
    EXPECT_TRUE(w.panels.tip->activeSelf());
    input.InjectPointerDown({100, 100});
    w.Step();
    EXPECT_FALSE(w.panels.tip->activeSelf());
    // The pointer is still down here, yet the tip must stay.
    w.panels.tip->SetActive(true);
    w.Step(2);
    EXPECT_TRUE(w.panels.tip->activeSelf()) << "the tip is hidden once per match";
}

}  // namespace
