/*
 * Checks which item the detail shows for a saved level and the timing of its claim button.
 * DetailWorld builds the scene with the detail inactive, so a test can save a level first and then
 * call Open, which activates the detail and runs a frame. From there the tests step time across
 * each 0.5 s delay and read the active flags.
 */
#include "ui/ItemDetail.h"

#include <gtest/gtest.h>

#include "flow/PrefsKeys.h"
#include "platform/services/Prefs.h"
#include "support/TestWorld.h"

namespace {

// The item detail with the items of levels 2 to 10, the level complete panel and the leaderboard.
struct DetailWorld {
    engine::Entity* completePanel = nullptr;
    engine::Entity* items[9] = {};
    engine::Entity* leaderboard = nullptr;
    engine::Entity* claim = nullptr;
    game::ItemDetail* detail = nullptr;
    // Declared last: its constructor runs the scene builder, which fills the pointers above, and
    // their null initialisers must have run before that.
    testing_support::TestWorld t;

    DetailWorld()
        : t([this](engine::Scene& s) {
              completePanel = s.CreateEntity("LevelCompletePanel");
              engine::Entity* root = s.CreateEntity("ItemDetail");
              root->SetActive(false);
              detail = root->Add<game::ItemDetail>();
              for (engine::Entity*& item : items) {
                  item = s.CreateEntity("Item", root);
                  detail->items.emplace_back(item);
              }
              claim = s.CreateEntity("Claim", root);
              claim->SetActive(false);
              leaderboard = s.CreateEntity("Leaderboard");
              leaderboard->SetActive(false);
              detail->contButton = claim;
              detail->leaderBoard = leaderboard;
              detail->levelCompletedPanel = completePanel;
          }) {}
    void Open() {
        detail->entity().SetActive(true);
        t.Step();
    }
};

TEST(ItemDetailTest, ShowsOnlyTheItemOfTheNewLevel) {
    for (int level : {2, 4, 10, 1, 11, -3}) {
        SCOPED_TRACE(level);
        DetailWorld w;
        engine::Prefs::SetInt(game::keys::Level, level);
        w.Open();
        // Item i belongs to level i + 2: level 4 shows index 2, while 1, 11 and -3 match no index
        // and leave all nine hidden.
        for (int i = 0; i < 9; ++i) EXPECT_EQ(w.items[i]->activeSelf(), level == i + 2) << i;
    }
}

TEST(ItemDetailTest, TheClaimButtonComesAfterHalfASecondAndOpensTheLeaderboard) {
    DetailWorld w;
    w.Open();
    // 0.45 s and then 0.1 s more bracket the 0.5 s delay.
    w.t.StepSeconds(0.45);
    EXPECT_FALSE(w.claim->activeSelf());
    w.t.StepSeconds(0.1);
    EXPECT_TRUE(w.claim->activeSelf());

    w.detail->ClaimButton();
    EXPECT_TRUE(w.leaderboard->activeSelf());
    EXPECT_FALSE(w.completePanel->activeSelf());
    w.t.StepSeconds(0.45);
    EXPECT_TRUE(w.detail->entity().activeSelf());
    w.t.StepSeconds(0.1);
    EXPECT_FALSE(w.detail->entity().activeSelf()) << "the item detail closes itself 0.5 s after the claim";
}

}  // namespace
