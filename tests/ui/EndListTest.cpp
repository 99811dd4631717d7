/*
 * Checks the leaderboard's timed reveal and its way to the next scene. LeaderboardWorld builds the
 * board inactive, and switching it on starts the sequence: the table is filled, then both rows
 * appear, then the continue button. ChangeScene is tested by a direct call, with the board still
 * hidden.
 */
#include "ui/EndList.h"

#include <gtest/gtest.h>

#include "flow/GameManager.h"
#include "flow/GameManagerRig.h"
#include "platform/ui/Text.h"
#include "support/TestCar.h"
#include "support/TestWorld.h"

namespace {

// The leaderboard (inactive) with two rows and a continue button, over two cars.
struct LeaderboardWorld {
    flow_test::GameManagerRig rig;
    game::EndList* list = nullptr;
    engine::Entity* rows[2] = {};
    engine::Entity* button = nullptr;
    engine::Text* firstName = nullptr;
    testing_support::TestWorld t;

    LeaderboardWorld()
        : t([this](engine::Scene& s) {
              rig.Build(s);
              for (int i = 0; i < 2; ++i) {
                  // The standings are 100 for the player and 200 for the bot, so the bot must lead
                  // the table although it was added second.
                  auto car = testing_support::TestCar::Build(s, i ? "Bot" : "Player", i == 0).WithStanding(100 + 100 * i);
                  rig.manager->PlayerS.emplace_back(car.root);
              }
              engine::Entity* board = s.CreateEntity("Leaderboard");
              // The board is inactive before EndList is added, so the sequence waits for the test
              // to switch it on.
              board->SetActive(false);
              list = board->Add<game::EndList>();
              for (engine::Entity*& row : rows) {
                  row = s.CreateEntity("Row", board);
                  row->SetActive(false);
                  list->scoreTexts.emplace_back(row);
              }
              firstName = s.CreateEntity("Name", rows[0])->Add<engine::Text>();
              rig.manager->Endtexts.emplace_back(&firstName->entity());
              button = s.CreateEntity("Continue", board);
              button->SetActive(false);
              list->_contButton = button;
          }) {
        // ChangeScene needs "Upgrade" in the build list; an empty scene will do, as just its name
        // is checked.
        t.world.SetBuildList({{"Test", [](engine::Scene&) {}}, {"Upgrade", [](engine::Scene&) {}}});
        t.Step();
    }
};

TEST(EndListTest, FillsTheEndTableThenShowsTheRowsAndTheButton) {
    LeaderboardWorld w;
    w.list->entity().SetActive(true);
    w.t.Step();
    EXPECT_EQ(w.firstName->text, "Bot") << "filled before the first frame";
    // The rows are due between 0.55 and 0.65 s after the first frame, the button within the next
    // 0.2 s.
    w.t.StepSeconds(0.55);
    EXPECT_FALSE(w.rows[0]->activeSelf());
    w.t.StepSeconds(0.1);
    EXPECT_TRUE(w.rows[0]->activeSelf());
    EXPECT_TRUE(w.rows[1]->activeSelf());
    EXPECT_FALSE(w.button->activeSelf());
    w.t.StepSeconds(0.2);
    EXPECT_TRUE(w.button->activeSelf());
}

TEST(EndListTest, ChangeSceneGoesToTheGarage) {
    LeaderboardWorld w;
    w.list->ChangeScene();
    w.t.Step();
    EXPECT_EQ(w.t.scene().name(), "Upgrade");
}

}  // namespace
