/*
 * Drives the level complete panel through its win sequence and checks the saved values, the
 * analytics and the order in which its displays appear. CompleteWorld writes the prefs, builds the
 * rig with the panel inactive and runs one frame, in which the level manager turns the experience
 * into a level. Open then activates the panel, which does its saving within that call, while the
 * title and the level-up display follow in later frames. A test that opens it again must Close it
 * first, as the work hangs on the activation.
 */
#include "ui/LevelCompletePanel.h"

#include <gtest/gtest.h>

#include "flow/CoinManager.h"
#include "flow/GameManagerRig.h"
#include "flow/LevelManager.h"
#include "flow/PrefsKeys.h"
#include "platform/core/Log.h"
#include "platform/services/AnalyticsRecorder.h"
#include "platform/services/Prefs.h"
#include "platform/services/ServicesSystem.h"
#include "support/TestWorld.h"

namespace {

using engine::Prefs;
namespace keys = game::keys;

// The arena skeleton with the level complete panel (inactive, as the scene holds it) and its
// title, level-up display and leaderboard. `prefs` runs before the first frame, so the level
// manager derives "Level" from the experience it sets.
struct CompleteWorld {
    flow_test::GameManagerRig rig;
    game::LevelCompletePanel* panel = nullptr;
    engine::Entity* title = nullptr;
    engine::Entity* glow = nullptr;
    engine::Entity* ranking = nullptr;
    // Must stay below the rig and the pointers, which the builder fills while this member is being
    // constructed.
    testing_support::TestWorld t;

    template <class SetPrefs>
    explicit CompleteWorld(SetPrefs prefs)
        : t([this, prefs](engine::Scene& s) {
              prefs();
              rig.Build(s);
              panel = rig.complete->Add<game::LevelCompletePanel>();
              title = Child(s, "Title");
              glow = Child(s, "ItemGlowPanel");
              ranking = s.CreateEntity("Leaderboard");
              ranking->SetActive(false);
              panel->levelCompleteText = title;
              panel->itemGlowPanel = glow;
              panel->_ranking = ranking;
          }) {
        t.Step();
    }
    engine::Entity* Child(engine::Scene& s, const char* name) {
        engine::Entity* e = s.CreateEntity(name, rig.complete);
        // Inactive from the start, so a test that finds it active knows the panel switched it on.
        e->SetActive(false);
        return e;
    }
    const std::vector<engine::AnalyticsEvent>& events() {
        return t.world.System<engine::ServicesSystem>().analytics().Events();
    }
    void Open() { rig.complete->SetActive(true); }
    void Close() { rig.complete->SetActive(false); }
};

TEST(LevelCompletePanelTest, AWinPaysExperienceAndRecordsTheLevelBeforeAndAfter) {
    CompleteWorld w([] {
        Prefs::SetInt(keys::Level, 3);
        // 25 lies between 20 and 30, which is level 3; the win's 10 makes 35, between 30 and 40,
        // level 4.
        Prefs::SetInt(keys::LevelExp, 25);
    });
    engine::LogCapture log;
    w.Open();
    EXPECT_EQ(Prefs::GetInt(keys::LevelExp), 35);
    EXPECT_EQ(Prefs::GetInt(keys::Level), 4);
    EXPECT_EQ(w.panel->currentLevel, 3);
    EXPECT_EQ(w.panel->afterLevel, 4);
    EXPECT_EQ(w.panel->currentExp, 25);
    EXPECT_EQ(w.panel->afterExp, 35);
    EXPECT_TRUE(w.panel->_addLevel);
    ASSERT_EQ(w.events().size(), 1u);
    // The event carries the level that was played, 3, not the one reached.
    EXPECT_EQ(w.events().back(), (engine::AnalyticsEvent{"Complete", 3, ""}));
    EXPECT_TRUE(log.Contains("Level Completed3"));

    EXPECT_FALSE(w.title->activeSelf());
    w.t.Step();
    EXPECT_TRUE(w.title->activeSelf()) << "the title follows on the next frame";
    // 0.15 s and then 0.1 s more straddle the 0.2 s delay.
    w.t.StepSeconds(0.15);
    EXPECT_FALSE(w.glow->activeSelf());
    w.t.StepSeconds(0.1);
    EXPECT_TRUE(w.glow->activeSelf()) << "the level-up display 0.2 s after the panel";
    EXPECT_FALSE(w.ranking->activeSelf());
}

TEST(LevelCompletePanelTest, NoLevelUpWhenTheExperienceStaysInTheLevel) {
    CompleteWorld w([] { Prefs::SetInt(keys::LevelExp, 12); });
    // With the rig's steps of 10, a gain of 10 would raise the level. Here level 2 spans 10 to 30,
    // so 12 + 10 = 22 stays inside it. CheckLevel derives the level anew from the replaced table.
    w.rig.managerEntity->Get<game::LevelManager>()->MaxLevelsExp = {0, 10, 30, 50, 70, 90, 110, 130, 150, 170, 190};
    w.rig.managerEntity->Get<game::LevelManager>()->CheckLevel();
    ASSERT_EQ(Prefs::GetInt(keys::Level), 2);
    w.Open();
    EXPECT_EQ(Prefs::GetInt(keys::LevelExp), 22);
    EXPECT_EQ(w.panel->afterLevel, 2);
    EXPECT_FALSE(w.panel->_addLevel);
}

TEST(LevelCompletePanelTest, ExperienceIsPaidOnlyWhileTheLevelIsAtMostEight) {
    const struct {
        int level;
        int exp;
        bool paid;
    } cases[] = {{8, 75, true}, {9, 85, false}, {10, 95, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // Just the experience is saved; the constructor's frame derives the level, 75 giving 8, 85
        // giving 9 and 95 giving 10.
        CompleteWorld w([c] { Prefs::SetInt(keys::LevelExp, c.exp); });
        ASSERT_EQ(Prefs::GetInt(keys::Level), c.level);
        w.Open();
        EXPECT_EQ(Prefs::GetInt(keys::LevelExp), c.paid ? c.exp + 10 : c.exp);
        EXPECT_EQ(w.events().size(), c.paid ? 1u : 0u);
        EXPECT_EQ(w.ranking->activeSelf(), !c.paid) << "the leaderboard opens at once when nothing is paid";
        w.t.StepSeconds(0.3);
        // Without a payment the level-up display stays shut, yet the title still appears.
        EXPECT_EQ(w.glow->activeSelf(), c.paid);
        EXPECT_TRUE(w.title->activeSelf());
    }
}

TEST(LevelCompletePanelTest, EveryActivationAdvancesTheArenaLayout) {
    const struct {
        // The value goes up by one, except that 2 goes back to 0; a missing key gives 1, just as 0
        // does. The 7 shows that larger values are not wrapped.
        int before;  // -1: missing
        int after;
    } cases[] = {{-1, 1}, {0, 1}, {1, 2}, {2, 0}, {7, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        CompleteWorld w([c] {
            if (c.before >= 0) Prefs::SetInt(keys::UnLimitedLevel, c.before);
        });
        w.Open();
        // The fallback -1 makes a key that was not written fail the check.
        EXPECT_EQ(Prefs::GetInt(keys::UnLimitedLevel, -1), c.after);
    }
    CompleteWorld w([] {});
    // One world, four wins: the layout runs 1, 2, 0, 1 from a missing key, and Close lets the next
    // Open be a real activation.
    for (int expected : {1, 2, 0, 1}) {
        w.Open();
        EXPECT_EQ(Prefs::GetInt(keys::UnLimitedLevel), expected);
        w.Close();
    }
}

TEST(LevelCompletePanelTest, ASecondPanelDestroysItsOwnEntity) {
    CompleteWorld w([] {});
    // Opened first, so that this panel is the instance the second one finds.
    w.Open();
    engine::Entity* second = w.t.scene().CreateEntity("SecondPanel");
    engine::Ref<engine::Entity> secondRef(second);
    second->Add<game::LevelCompletePanel>();
    // A second win sequence would have moved the layout on from 1 to 2.
    EXPECT_EQ(Prefs::GetInt(keys::UnLimitedLevel), 1) << "the duplicate does not run the win sequence";
    w.t.Step();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(game::LevelCompletePanel::Instance(), w.panel);
}

TEST(LevelCompletePanelTest, TheFirstActivationPaysTheRankRewardWithTheExperience) {
    CompleteWorld w([] {
        Prefs::SetInt(keys::LevelExp, 25);
        Prefs::SetInt(keys::CollectCoin, 30);
    });
    // 30 saved plus a rank reward of 70 makes the 100 below; a second payment would give 170.
    w.rig.manager->coinCollectable = {70};
    w.Open();
    EXPECT_EQ(Prefs::GetInt(keys::LevelExp), 35);
    EXPECT_EQ(Prefs::GetInt(keys::CollectCoin), 100) << "in the same frame as the experience";
    EXPECT_EQ(w.rig.manager->coinManager->ShownCoins(), 30) << "the leaderboard counts it up";
    w.Close();
    w.Open();
    EXPECT_EQ(Prefs::GetInt(keys::CollectCoin), 100) << "paid once";
}

}  // namespace
