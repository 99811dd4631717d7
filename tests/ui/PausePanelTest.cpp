/*
 * Plays the arena from the game's own build list and checks pausing, resuming and leaving a match.
 * PausedArena saves the tutorial as done, starts the arena and gives short ways to the match
 * clock, the player's body and the pause panel. The panel moves between Running, Paused and
 * CountingDown, and the world stays paused through the last two. Leaving takes two calls in order,
 * AskLeave and then Leave. The game state is separate: a paused match is still in Play, while the
 * results are shown in GameState::Pause.
 */
#include "ui/PausePanel.h"

#include <gtest/gtest.h>

#include <string>

#include "combat/ParentCalculater.h"
#include "combat/TimerText.h"
#include "flow/FlowWorld.h"
#include "flow/GameManager.h"
#include "flow/PanelManager.h"
#include "flow/PrefsKeys.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Screen.h"
#include "platform/services/Prefs.h"
#include "scenes/BuildList.h"
#include "ui/HomePanel.h"

namespace {

using game::GameManager;
using game::GameState;
using game::PausePanel;
using Stage = PausePanel::Stage;

using flow_test::kArena;
// The home panel's 3-2-1 before Play, and the HUD a second after it.
constexpr double kToHud = 4.3;
constexpr double kResume = PausePanel::kCountdownSeconds;

// The arena, past the tutorial, on the default 540 x 960 screen.
struct PausedArena : flow_test::FlowWorld {
    PausedArena() : FlowWorld(game::BuildList(), 7) {
        // The tap position used below is given for this size.
        engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
        // Saved before Start, so the arena finds the tutorial done when it loads.
        engine::Prefs::SetInt(game::keys::TipScene, 1);
        Start(kArena);
        Step();
    }
    GameManager& manager() { return *GameManager::Instance(); }
    PausePanel& pause() { return *PausePanel::Instance(); }
    game::TimerText& clock() { return *pause().timer; }
    engine::Entity& playerBody() { return *manager().PlayerS.front()->Get<game::ParentCalculater>()->body; }
    bool PanelShown() { return pause().panel->activeInHierarchy(); }
    engine::InputSystem& input() { return world.System<engine::InputSystem>(); }
    void Tap(engine::Vector2 at) {
        // Press and release each get a frame of their own, as with a real finger.
        input().InjectPointerDown(at);
        Step();
        input().InjectPointerUp(at);
        Step();
    }
};

TEST(PausePanelTest, TheHudButtonStopsClockTimerPhysicsAndRoutinesAndResumeRestartsThemAfter321) {
    PausedArena w;
    w.StepSeconds(kToHud + 2);
    ASSERT_TRUE(w.manager().CheckState(GameState::Play));
    // The pause button at the left under the standings.
    w.Tap({44, 960 - 385});
    ASSERT_EQ(w.pause().stage(), Stage::Paused);
    EXPECT_TRUE(w.PanelShown());
    EXPECT_TRUE(w.world.pauseRequested()) << "from the next frame on";

    const double clock = w.world.time().time;
    const float left = w.clock().remainingTime();
    const engine::Vector3 car = w.playerBody().transform().position();
    const size_t routines = w.world.routines().waitingCount();
    // 120 frames with 100 repeated calls in each: a repeat must not add routines, move the clock
    // or change the game state.
    for (int frame = 0; frame < 120; ++frame) {
        for (int press = 0; press < 100; ++press) w.pause().Pause();
        w.Step();
    }
    EXPECT_DOUBLE_EQ(w.world.time().time, clock);
    EXPECT_EQ(w.clock().remainingTime(), left);
    EXPECT_EQ(w.playerBody().transform().position(), car);
    EXPECT_EQ(w.world.routines().waitingCount(), routines);
    EXPECT_TRUE(w.manager().CheckState(GameState::Play));

    w.pause().Resume();
    // The second call comes during the countdown and must neither restart nor end it; 70 + 115 =
    // 185 frames from here, about 3.08 s, the world runs again.
    w.pause().Resume();
    EXPECT_FALSE(w.PanelShown());
    EXPECT_EQ(w.pause().countdownText->text, "3");
    // 70 frames are about 1.17 s, so the 3 has gone and the 2 is up.
    w.Step(70);
    EXPECT_EQ(w.pause().countdownText->text, "2");
    EXPECT_TRUE(w.world.paused()) << "the world waits for the 3-2-1";
    EXPECT_DOUBLE_EQ(w.world.time().time, clock);
    w.Step(115);
    EXPECT_FALSE(w.world.paused());
    EXPECT_EQ(w.pause().stage(), Stage::Running);
    EXPECT_FALSE(w.pause().countdown->activeSelf());
    w.StepSeconds(1);
    // Both differences start from values read during the pause, so they agree if neither the
    // paused frames nor the 3-2-1 cost the match any time.
    EXPECT_NEAR(left - w.clock().remainingTime(), w.world.time().time - clock, 1e-3)
        << "the match clock lost nothing and gained nothing";
    EXPECT_NE(w.playerBody().transform().position(), car) << "the car drives on";
}

TEST(PausePanelTest, LosingFocusPausesAndPausingDuringThe321GoesBackToThePanel) {
    PausedArena w;
    w.StepSeconds(kToHud + 1);
    w.input().InjectFocusLost();
    w.Step();
    ASSERT_EQ(w.pause().stage(), Stage::Paused);
    w.pause().Resume();
    // Half a second in, well before the 3-2-1 ends.
    w.Step(30);
    ASSERT_EQ(w.pause().stage(), Stage::CountingDown);
    w.input().InjectFocusLost();
    w.Step();
    EXPECT_EQ(w.pause().stage(), Stage::Paused);
    EXPECT_TRUE(w.PanelShown());
    EXPECT_FALSE(w.pause().countdown->activeSelf());
    EXPECT_TRUE(w.world.paused());
}

// Before the match starts the home panel's 3-2-1 holds where it was; the match starts after
// the resume's own 3-2-1 and the rest of the home panel's.
TEST(PausePanelTest, PausingDuringTheStartCountdownHoldsIt) {
    PausedArena w;
    // About half-way through the home panel's countdown, before the match is in Play.
    w.StepSeconds(1.5);
    ASSERT_TRUE(w.manager().CheckState(GameState::Start));
    const engine::Text& number = *w.manager().panelManager->homePanel->Get<game::HomePanel>()->targetTransform->Get<engine::Text>();
    const std::string shown = number.text;
    w.pause().Pause();
    // Ten seconds, far longer than the countdown would need to run out if it were not held.
    w.Step(600);
    EXPECT_TRUE(w.manager().CheckState(GameState::Start));
    EXPECT_EQ(number.text, shown);
    w.pause().Resume();
    // A tenth of a second past the resume's countdown: the home panel has used about 1.6 s of its
    // own, and the 2 s after that carry it past its end.
    w.Step(static_cast<int>(kResume * 60) + 6);
    EXPECT_TRUE(w.manager().CheckState(GameState::Start));
    w.StepSeconds(2);
    EXPECT_TRUE(w.manager().CheckState(GameState::Play));
}

// Once the match has ended nothing is left to pause: the results count up and the chest room
// waits for the player anyway, and leaving them has its own buttons.
TEST(PausePanelTest, PausingInTheResultsOrTheChestRoomDoesNothing) {
    PausedArena w;
    // Shortens the match to 3 s, so that the wait below covers the start, the whole match and 2 s
    // more for the results to open.
    w.clock().totalTime = 3;
    w.StepSeconds(kToHud + 3 + 2);
    ASSERT_TRUE(w.manager().CheckState(GameState::Pause));
    ASSERT_TRUE(w.manager().panelManager->levelCompletePanel->activeSelf());
    // The second round runs in the same world, with the chest panel opened as well as the results.
    for (bool chestRoom : {false, true}) {
        if (chestRoom) w.manager().panelManager->chestPanel->SetActive(true);
        const double clock = w.world.time().time;
        w.pause().Pause();
        w.input().InjectFocusLost();
        w.Step(3);
        EXPECT_EQ(w.pause().stage(), Stage::Running);
        EXPECT_FALSE(w.PanelShown());
        EXPECT_FALSE(w.world.paused());
        EXPECT_GT(w.world.time().time, clock);
        // None of these may act while the stage is Running, not even AskLeave followed by Leave,
        // which would otherwise change the scene.
        w.pause().Resume();
        w.pause().AskLeave();
        w.pause().Leave();
        w.Step();
        EXPECT_FALSE(w.pause().confirm->activeSelf());
        EXPECT_EQ(w.world.scene().name(), "Arena");
    }
}

TEST(PausePanelTest, LeavingAsksFirstThenPaysOneLossWithOneFailAndGoesToTheGarage) {
    PausedArena w;
    w.StepSeconds(kToHud + 1);
    const int coins = engine::Prefs::GetInt(game::keys::CollectCoin, 0);
    w.pause().Pause();
    w.Step();
    w.pause().Leave();
    w.Step();
    ASSERT_EQ(w.world.scene().name(), "Arena") << "not without the confirmation";
    w.pause().AskLeave();
    w.pause().CancelLeave();
    // Cancelling takes the confirmation back, so this Leave counts as little as the first.
    w.pause().Leave();
    w.Step();
    ASSERT_EQ(w.world.scene().name(), "Arena");

    w.pause().AskLeave();
    ASSERT_TRUE(w.pause().confirm->activeInHierarchy());
    // All in one frame, before the scene has changed: the loss must still be paid once, with 10
    // coins and one Fail.
    for (int i = 0; i < 100; ++i) w.pause().Leave();
    w.Step();
    EXPECT_EQ(w.world.scene().name(), "Upgrade");
    EXPECT_EQ(engine::Prefs::GetInt(game::keys::CollectCoin, 0), coins + 10);
    int fails = 0, starts = 0;
    for (const engine::AnalyticsEvent& event : w.analyticsEvents()) {
        fails += event.type == "Fail";
        starts += event.type == "Start";
    }
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(starts, 1);
    w.Step(60);
    // The two are Start and Fail; another second in the garage adds none.
    EXPECT_EQ(w.analyticsEvents().size(), 2u);
}

}  // namespace
