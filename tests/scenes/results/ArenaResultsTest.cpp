#include "scenes/results/ArenaResults.h"

#include <gtest/gtest.h>

#include "combat/TimerText.h"
#include "flow/GameManagerRig.h"
#include "flow/PrefsKeys.h"
#include "platform/services/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"
#include "ui/ItemDetail.h"
#include "ui/StandingsFixture.h"

namespace {

using engine::Prefs;
namespace keys = game::keys;

// The arena's flow skeleton with the player and one bot, the dressed result screens and a
// one-second match.
struct ArenaWorld {
    flow_test::GameManagerRig rig;
    results_test::TestCar player, bot;
    game::results::ArenaResults::Screens screens;
    game::TimerText* timer = nullptr;
    testing_support::TestWorld t;

    ArenaWorld()
        : t([this](engine::Scene& s) {
              Prefs::SetInt(keys::LevelExp, 25);
              rig.Build(s);
              player = results_test::TestCar::Build(s, "CarPlayer", true, 300);
              bot = results_test::TestCar::Build(s, "Bot", false, 412);
              rig.manager->PlayerS = {player.root, bot.root};
              engine::Entity* canvas = s.CreateEntity("Canvas");
              canvas->Add<engine::Canvas>();
              rig.hud->SetParent(canvas);
              screens = game::results::ArenaResults::Build(s, *canvas, *rig.manager);
              timer = game::results::ArenaResults::BuildHud(s, *rig.hud, *rig.manager, *player.root, screens);
              timer->totalTime = 1;
              rig.hud->SetActive(true);
          }) {}

    engine::Entity* Find(const char* name) { return t.scene().Find(name); }
};

TEST(ArenaResultsTest, AWonMatchRunsFromTheClockToTheCountedReward) {
    ArenaWorld w;
    w.t.StepSeconds(2.1);
    ASSERT_TRUE(w.screens.levelComplete->activeSelf());
    EXPECT_EQ(Prefs::GetInt(keys::Level), 4);
    w.t.StepSeconds(3.5);
    engine::Entity* claim = w.Find("ClaimButton");
    ASSERT_NE(claim, nullptr) << "the item detail of level 4 is open";
    EXPECT_TRUE(w.Find("Item4")->activeInHierarchy());
    claim->Get<engine::Button>()->onClick();
    w.t.StepSeconds(1.0);
    ASSERT_TRUE(w.screens.leaderboard->activeInHierarchy());
    EXPECT_FALSE(w.screens.levelComplete->activeSelf());
    EXPECT_EQ(w.rig.manager->targetIndex, 1);
    w.t.StepSeconds(2.0);
    EXPECT_EQ(Prefs::GetInt(keys::CollectCoin), 100) << "second place pays 100";
    EXPECT_NE(w.Find("Continue"), nullptr);
}

TEST(ArenaResultsTest, ALostMatchShowsTenCoinsAndTheGarageButton) {
    ArenaWorld w;
    w.t.Step();
    w.player.damage->_dieForUi = true;
    w.t.StepSeconds(2.2);
    ASSERT_TRUE(w.screens.gameOver->activeSelf());
    EXPECT_EQ(w.screens.lossCoinText->text, "+10");
    EXPECT_NE(w.Find("ReplayButton"), nullptr);
    EXPECT_EQ(Prefs::GetInt(keys::CollectCoin), 10);
}

}  // namespace
