/*
 * Runs one-second matches to their end and checks the result screens, the saved level, experience
 * and coins, and the rewards announced. ArenaWorld builds the scene and holds what the tests
 * steer; they step time past the clock, the level-up display, the claim and the leaderboard in
 * that order, since a later screen appears only once the earlier ones are done. The level-up test
 * also opens garages at neighbouring levels, so that the shop itself supplies the expected picture
 * and title.
 */
#include "scenes/results/ArenaResults.h"

#include <gtest/gtest.h>

#include "combat/TimerText.h"
#include "flow/GameManagerRig.h"
#include "flow/LevelManager.h"
#include "flow/PrefsKeys.h"
#include "platform/core/Log.h"
#include "platform/services/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "garage/BuyButton.h"
#include "garage/ButtonSelection.h"
#include "garage/GarageRig.h"
#include "platform/ui/UiImage.h"
#include "support/TestCar.h"
#include "support/TestWorld.h"
#include "ui/ItemDetail.h"
#include "ui/LevelUpPanel.h"

namespace {

using engine::Prefs;
namespace keys = game::keys;

// The arena's flow skeleton with the player and one bot, the dressed result screens and a
// one-second match.
struct ArenaWorld {
    // These members must stay declared before the world: its constructor runs the build function,
    // which fills them through `this`. Declared after it, they would not be constructed yet when
    // written, and their own initialisers would then overwrite the result.
    flow_test::GameManagerRig rig;
    testing_support::TestCar player, bot;
    game::results::ArenaResults::Screens screens;
    game::TimerText* timer = nullptr;
    testing_support::TestWorld t;

    explicit ArenaWorld(int experience = 25)
        : t([this, experience](engine::Scene& s) {
              // Set inside the build function because the world creates its fresh services just
              // before loading the scene; a value saved earlier would not belong to this test's
              // store.
              Prefs::SetInt(keys::LevelExp, experience);
              rig.Build(s);
              // With 300 against the bot's 412 the player ranks second, which the reward of 100
              // and the target index of 1 rely on.
              player = testing_support::TestCar::Build(s, "CarPlayer", true).WithStanding(300);
              bot = testing_support::TestCar::Build(s, "Bot", false).WithStanding(412);
              rig.manager->PlayerS = {player.root, bot.root};
              engine::Entity* canvas = s.CreateEntity("Canvas");
              canvas->Add<engine::Canvas>();
              rig.hud->SetParent(canvas);
              screens = game::results::ArenaResults::Build(s, *canvas, *rig.manager);
              // Comes after Build because the HUD is handed the finished screens.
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
    // The default 25 experience grows by 10 for the win; 35 lies in the level 4 range.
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

// What the garage's shop unlocks on reaching `level`: the buttons unlocked at that level that
// were locked one level below, each as its picture and title.
struct ShopItemShown {
    // Borrowed from a garage that is gone by the time of the check, and compared by address:
    // garage and arena have to use the same sprite object for the same part.
    const engine::Sprite* picture = nullptr;
    std::string title;
};
std::vector<ShopItemShown> UnlockedInTheGarage(int level) {
    std::vector<std::vector<ShopItemShown>> unlocked;
    // One garage for the level below and one for the level itself; each is torn down before the
    // next is built.
    for (int at : {level - 1, level}) {
        garage_test::GarageRig g({{"startedBuy", 1}, {"Level", at}});
        unlocked.emplace_back();
        for (const auto& ref : g.Find("ShopStrip")->Get<game::ButtonSelection>()->buttons) {
            const auto* button = ref.get()->Get<game::BuyButton>();
            if (!button->locked) unlocked.back().push_back({button->normalImg, ref.get()->FindChild("Title")->Get<engine::Text>()->text});
        }
    }
    // Drops as many entries from the front as were unlocked one level below: with 2 before and 3
    // now, the third is left. This needs the shop to unlock in strip order and never to lock a
    // button again at a higher level.
    std::vector<ShopItemShown> fresh(unlocked[1].begin() + static_cast<std::ptrdiff_t>(unlocked[0].size()), unlocked[1].end());
    return fresh;
}

TEST(ArenaResultsTest, EachLevelUpAnnouncesThePartTheGarageUnlocksAtTheNewLevel) {
    for (int before = 1; before <= 8; ++before) {
        const int after = before + 1;
        SCOPED_TRACE(after);
        const std::vector<ShopItemShown> expected = UnlockedInTheGarage(after);
        ASSERT_EQ(expected.size(), 1u) << "each level up to 9 unlocks one shop item";

        // Starts in the middle of a level's range: for level 3 it gives 25, and the 10 won make
        // 35, which is level 4.
        ArenaWorld w(10 * before - 5);
        w.t.StepSeconds(2.1);
        ASSERT_EQ(Prefs::GetInt(keys::Level), after);
        // The picture is looked at shortly after the level is saved, while the level-up display is
        // up; the 3.2 s further down then lead on to the item detail.
        w.t.StepSeconds(0.3);
        engine::Entity* display = w.Find("ItemGlowPanel");
        ASSERT_NE(display, nullptr);
        EXPECT_EQ(display->Get<game::LevelUpPanel>()->itemImage.get()->Get<engine::UiImage>()->sprite, expected[0].picture)
            << "the level-up picture";
        w.t.StepSeconds(3.2);
        engine::Entity* item = w.Find(("Item" + std::to_string(after)).c_str());
        ASSERT_TRUE(item && item->activeInHierarchy());
        EXPECT_EQ(item->FindChild("Picture")->Get<engine::UiImage>()->sprite, expected[0].picture);
        EXPECT_EQ(item->FindChild("Name")->Get<engine::Text>()->text, expected[0].title);
    }
}

TEST(ArenaResultsTest, ALevelPastTheRewardsIsLoggedAndGoesOnToTheLeaderboard) {
    // The win turns 75 into 85, exactly the tenth entry of the table set below, hence level 10.
    ArenaWorld w(75);
    // A table that lets a win at level 8 reach level 10, which unlocks nothing new.
    w.rig.managerEntity->Get<game::LevelManager>()->MaxLevelsExp = {0, 10, 20, 30, 40, 50, 60, 70, 80, 85, 100};
    // Starts capturing before the match runs, so the message logged at the level-up is caught.
    engine::LogCapture log;
    w.t.StepSeconds(2.1);
    ASSERT_EQ(Prefs::GetInt(keys::Level), 10);
    w.t.StepSeconds(3.5);
    EXPECT_TRUE(log.Contains("LevelUpPanel: no reward picture for level 10"));
    EXPECT_TRUE(w.screens.leaderboard->activeInHierarchy()) << "no item to claim";
    EXPECT_EQ(w.Find("ClaimButton"), nullptr);
    // Checked a second time because the leaderboard has opened since, and it must leave level and
    // experience alone.
    EXPECT_EQ(Prefs::GetInt(keys::Level), 10);
    EXPECT_EQ(Prefs::GetInt(keys::LevelExp), 85);
}

TEST(ArenaResultsTest, ALostMatchShowsTenCoinsAndTheGarageButton) {
    ArenaWorld w;
    // The first frame lets the car set itself up; the death is flagged after that.
    w.t.Step();
    w.player.car->_dieForUi = true;
    w.t.StepSeconds(2.2);
    ASSERT_TRUE(w.screens.gameOver->activeSelf());
    EXPECT_EQ(w.screens.lossCoinText->text, "+10");
    EXPECT_NE(w.Find("ReplayButton"), nullptr);
    EXPECT_EQ(Prefs::GetInt(keys::CollectCoin), 10);
}

}  // namespace
