/*
 * Checks the match clock: its display, the warnings near the end, and how a match is won or lost.
 * Tests change the player or the death count between steps, and the timer reacts in the next one.
 * An ending pauses the game at once, hides the HUD after half a second and opens the win or loss
 * panel after a full second; the tests count quarter-second frames to hit those moments.
 */
#include "combat/TimerText.h"

#include <gtest/gtest.h>

#include <string>

#include "combat/ParentCalculater.h"
#include "flow/GameManager.h"
#include "flow/GameManagerRig.h"
#include "flow/PrefsKeys.h"
#include "platform/anim/Animator.h"
#include "platform/services/Prefs.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

namespace {

using game::GameState;

// Quarter-second frames keep the clock exact in binary: 120.25 - 0.25 is exactly 120.
constexpr float kTimerStep = 0.25f;

// The arena's skeleton with the HUD up, a player car and the timer's labels.
struct TimerRig {
    flow_test::GameManagerRig rig;
    // These stay null until Build has run; it creates the entities, wires them into the timer and
    // keeps the pointers for the checks.
    game::ParentCalculater* player = nullptr;
    game::TimerText* timer = nullptr;
    engine::Text* clock = nullptr;
    engine::Entity* warning = nullptr;
    engine::Text* warningLabel = nullptr;
    engine::Animator* warningAnimator = nullptr;
    engine::Text* coins = nullptr;

    void Build(engine::Scene& s, float totalTime) {
        rig.Build(s);
        rig.hud->SetActive(true);
        engine::Entity* car = s.CreateEntity("CarPlayer");
        player = car->Add<game::ParentCalculater>();
        player->mainPlayer = true;
        clock = s.CreateEntity("Clock")->Add<engine::Text>();
        warning = s.CreateEntity("Warning");
        warningLabel = warning->Add<engine::Text>();
        warningAnimator = warning->Add<engine::Animator>();
        // Starts hidden, so a test that finds it active knows the timer showed it.
        warning->SetActive(false);
        coins = s.CreateEntity("Collect")->Add<engine::Text>();
        timer = s.CreateEntity("Timer")->Add<game::TimerText>();
        timer->totalTime = totalTime;
        timer->timerText = clock;
        timer->_mainPlayer = car;
        timer->warningText = warning;
        timer->_coinText = coins;
    }
};

struct TimerWorld {
    // Must come before t, whose constructor calls r.Build; in the other order r would be
    // initialised after being filled.
    TimerRig r;
    testing_support::TestWorld t;
    explicit TimerWorld(float totalTime) : t([this, totalTime](engine::Scene& s) { r.Build(s, totalTime); }) {}
    game::GameManager& manager() { return *r.rig.manager; }
};

struct DisplayCase {
    float totalTime;
    const char* clock;
    bool red;
    bool warningShown;
    const char* warningText;
};

TEST(TimerTextTest, DisplayAfterTheFirstFrame) {
    const DisplayCase cases[] = {
        {120.25f, "02:00", false, false, ""},
        {30.25f, "00:30", true, true, "30 seconds left"},
        {29.5f, "00:29", true, true, "30 seconds left"},
        {10.25f, "00:10", true, true, "10"},
        {9.75f, "00:09", true, true, "9"},
        {1.35f, "00:01", true, true, "1"},  // exactly 1.1 left: still counted
        {1.25f, "00:01", true, false, ""},  // 1.0 left: the count is gone
    };
    for (const DisplayCase& c : cases) {
        SCOPED_TRACE(c.totalTime);
        TimerWorld w(c.totalTime);
        w.t.Step(1, kTimerStep);
        EXPECT_EQ(w.r.clock->text, c.clock);
        EXPECT_EQ(w.r.clock->color == (engine::Color{1, 0, 0, 1}), c.red);
        EXPECT_EQ(w.r.warning->activeSelf(), c.warningShown);
        if (c.warningShown) {
            EXPECT_EQ(w.r.warningLabel->text, c.warningText);
        }
    }
}

TEST(TimerTextTest, TheFrameTimeIsTakenOffBeforeTheFirstDisplay) {
    TimerWorld w(120);
    // Runs with the default frame length: however short the frame, 120 drops below two minutes and
    // rounds down to 01:59.
    w.t.Step(1);
    EXPECT_EQ(w.r.clock->text, "01:59");
}

// The first step reaches 30.0 and shows the warning. Four more make 1.0 s, still within the 1.2 s,
// and the fifth makes 1.25 s, past it. The last eight frames check that it doesn't come back while
// the clock is still under 30.
TEST(TimerTextTest, ThirtySecondWarningShowsOnceForOnePointTwoSeconds) {
    TimerWorld w(30.25f);
    w.t.Step(1, kTimerStep);
    EXPECT_FLOAT_EQ(w.r.warningAnimator->speed, 0.8f);
    w.t.Step(4, kTimerStep);
    EXPECT_TRUE(w.r.warning->activeSelf()) << "1.0 s after the warning";
    w.t.Step(1, kTimerStep);
    EXPECT_FALSE(w.r.warning->activeSelf()) << "1.25 s after the warning";
    w.t.Step(8, kTimerStep);
    EXPECT_FALSE(w.r.warning->activeSelf()) << "shown once per match";
}

TEST(TimerTextTest, LastTenSecondsCountInBigNumbers) {
    TimerWorld w(10.25f);
    w.t.Step(1, kTimerStep);
    EXPECT_EQ(w.r.warningLabel->fontSize, 400);
    EXPECT_FLOAT_EQ(w.r.warningAnimator->speed, 1);
    // 10.0 - 0.5 = 9.5, which is shown as 9.
    w.t.Step(2, kTimerStep);
    EXPECT_EQ(w.r.warningLabel->text, "9");
}

struct TimerDeathCase {
    int deaths;
    bool playerDead;
    bool ended;
    bool won;
};

// The win needs a count equal to six, not at least six, and the player's own death takes
// precedence over it.
TEST(TimerTextTest, SixDeathsExactlyWinWhileThePlayerLives) {
    const TimerDeathCase cases[] = {
        {5, false, false, false},
        {6, false, true, true},
        {7, false, false, false},  // two deaths in one frame skip past six
        {6, true, true, false},    // the player's own death is a loss
    };
    for (const TimerDeathCase& c : cases) {
        SCOPED_TRACE(c.deaths);
        TimerWorld w(120);
        w.t.Step(1, kTimerStep);
        w.manager()._playersDieCount = c.deaths;
        w.r.player->_dieForUi = c.playerDead;
        w.t.Step(1, kTimerStep);
        EXPECT_EQ(w.r.timer->ended(), c.ended);
        // The cases with five and seven deaths stop here, as the match is still running.
        if (!c.ended) continue;
        EXPECT_TRUE(w.manager().CheckState(GameState::Pause));
        if (c.won) {
            // Only a win is expected to set the clock to zero; on a loss it isn't checked.
            EXPECT_FLOAT_EQ(w.r.timer->remainingTime(), 0);
            EXPECT_EQ(w.r.clock->text, "00:00");
        }
        // Four quarter-second frames make the full second after which the panel opens.
        w.t.Step(4, kTimerStep);
        EXPECT_EQ(w.r.rig.complete->activeSelf(), c.won);
        EXPECT_EQ(w.r.rig.over->activeSelf(), !c.won);
    }
}

TEST(TimerTextTest, TimeUpWinsAndSwitchesPanelsHalfASecondAndASecondLater) {
    TimerWorld w(0.5f);
    // 0.5 - 2 * 0.25 is exactly 0, so the match ends in the second frame and the waits below count
    // from there.
    w.t.Step(2, kTimerStep);
    ASSERT_TRUE(w.r.timer->ended());
    EXPECT_TRUE(w.manager().CheckState(GameState::Pause));
    EXPECT_TRUE(w.r.rig.hud->activeSelf());
    w.t.Step(1, kTimerStep);
    EXPECT_TRUE(w.r.rig.hud->activeSelf()) << "0.25 s after the end";
    w.t.Step(1, kTimerStep);
    EXPECT_FALSE(w.r.rig.hud->activeSelf()) << "0.5 s after the end";
    EXPECT_FALSE(w.r.rig.complete->activeSelf());
    w.t.Step(1, kTimerStep);
    EXPECT_FALSE(w.r.rig.complete->activeSelf()) << "0.75 s after the end";
    w.t.Step(1, kTimerStep);
    EXPECT_TRUE(w.r.rig.complete->activeSelf()) << "1 s after the end";
    EXPECT_FALSE(w.r.rig.over->activeSelf());
    w.t.Step(8, kTimerStep);
    EXPECT_EQ(w.r.clock->text, "00:00") << "the clock stays at 0 after a win";
}

TEST(TimerTextTest, TimeRunningOutInTheFrameOfThePlayersDeathIsAWin) {
    TimerWorld w(0.5f);
    w.t.Step(1, kTimerStep);
    // Set before the frame in which the clock reaches zero, so both endings fall due together. The
    // coin total staying at 0 shows that the loss was not paid out.
    w.r.player->_dieForUi = true;
    w.t.Step(1, kTimerStep);
    EXPECT_TRUE(w.r.timer->ended());
    EXPECT_EQ(engine::Prefs::GetInt(game::keys::CollectCoin, 0), 0);
    w.t.Step(4, kTimerStep);
    EXPECT_TRUE(w.r.rig.complete->activeSelf());
    EXPECT_FALSE(w.r.rig.over->activeSelf());
}

TEST(TimerTextTest, TheLossPaysTenCoinsOnceAndOpensGameOver) {
    TimerWorld w(120);
    // A starting balance of 5 shows that the ten coins are added to it, giving 15, and don't
    // replace it.
    engine::Prefs::SetInt(game::keys::CollectCoin, 5);
    w.t.Step(1, kTimerStep);
    w.r.player->_dieForUi = true;
    w.t.Step(1, kTimerStep);
    EXPECT_EQ(engine::Prefs::GetInt(game::keys::CollectCoin, 0), 15);
    EXPECT_EQ(w.r.coins->text, "+10");
    EXPECT_TRUE(w.manager().CheckState(GameState::Pause));
    w.t.Step(1, kTimerStep);
    EXPECT_TRUE(w.r.rig.hud->activeSelf());
    w.t.Step(1, kTimerStep);
    EXPECT_FALSE(w.r.rig.hud->activeSelf());
    w.t.Step(2, kTimerStep);
    EXPECT_TRUE(w.r.rig.over->activeSelf());
    EXPECT_FALSE(w.r.rig.complete->activeSelf());
    // 600 * 0.25 = 150 s, longer than the 120 s match, so a clock still running after the loss
    // would reach zero within this wait.
    w.t.Step(600, kTimerStep);
    EXPECT_EQ(engine::Prefs::GetInt(game::keys::CollectCoin, 0), 15) << "paid once, also after the clock ran out";
    EXPECT_FALSE(w.r.rig.complete->activeSelf());
}

}  // namespace
