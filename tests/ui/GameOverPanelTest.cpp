/*
 * Checks the panel shown after a lost match: its staged reveal, its failure report and its replay
 * button. GameOverWorld builds the panel and its three parts inactive, and a test starts the
 * sequence by switching the panel on. The report is made during that switch, so the level must be
 * saved beforehand. Replay works by a direct call and leads to "Upgrade" by the next frame.
 */
#include "ui/GameOverPanel.h"

#include <gtest/gtest.h>

#include "flow/PrefsKeys.h"
#include "platform/core/Log.h"
#include "platform/services/AnalyticsRecorder.h"
#include "platform/services/Prefs.h"
#include "platform/services/ServicesSystem.h"
#include "support/TestWorld.h"

namespace {

// The parts start hidden like their panel, so any part seen active was switched on by the panel
// itself.
struct GameOverWorld {
    game::GameOverPanel* panel = nullptr;
    engine::Entity* title = nullptr;
    engine::Entity* collect = nullptr;
    engine::Entity* replay = nullptr;
    testing_support::TestWorld t;

    GameOverWorld()
        : t([this](engine::Scene& s) {
              engine::Entity* root = s.CreateEntity("GameOverPanel");
              root->SetActive(false);
              panel = root->Add<game::GameOverPanel>();
              title = Child(s, *root, "TryAgain");
              collect = Child(s, *root, "Collect");
              replay = Child(s, *root, "Replay");
              panel->tryAgainText = title;
              panel->collect = collect;
              panel->replayButton = replay;
          }) {
        t.world.SetBuildList({{"Test", [](engine::Scene&) {}}, {"Upgrade", [](engine::Scene&) {}}});
        t.Step();
    }
    static engine::Entity* Child(engine::Scene& s, engine::Entity& parent, const char* name) {
        engine::Entity* e = s.CreateEntity(name, &parent);
        e->SetActive(false);
        return e;
    }
};

TEST(GameOverPanelTest, TitleThenCoinLineThenReplayButton) {
    GameOverWorld w;
    w.panel->entity().SetActive(true);
    const double shown = w.t.world.time().time;
    struct Due {
        engine::Entity* e;
        double at;
    };
    // Seconds after the panel is shown. The title is on from the first frame at 0.25 s, the coin
    // line from the second at 0.5 s and the replay button from the fourth at 1 s.
    const Due due[] = {{w.title, 0}, {w.collect, 0.5}, {w.replay, 1}};
    // Quarter-second frames land exactly on each due time.
    for (int frame = 1; frame <= 6; ++frame) {
        w.t.Step(1, 0.25f);
        const double elapsed = w.t.world.time().time - shown;
        // Comparing with elapsed >= at catches a part that comes too early as well as one that
        // comes too late.
        for (const Due& d : due) EXPECT_EQ(d.e->activeSelf(), elapsed >= d.at) << elapsed;
    }
}

TEST(GameOverPanelTest, ReportsTheFailureWithTheLevel) {
    GameOverWorld w;
    engine::Prefs::SetInt(game::keys::Level, 4);
    // The capture has to exist before the panel is switched on, because the line is logged in that
    // call.
    engine::LogCapture log;
    w.panel->entity().SetActive(true);
    const auto& events = w.t.world.System<engine::ServicesSystem>().analytics().Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events.back(), (engine::AnalyticsEvent{"Fail", 4, ""}));
    EXPECT_TRUE(log.Contains("Game Over4"));
}

TEST(GameOverPanelTest, ReplayGoesToTheGarage) {
    GameOverWorld w;
    w.panel->Replay();
    w.t.Step();
    EXPECT_EQ(w.t.scene().name(), "Upgrade");
}

}  // namespace
