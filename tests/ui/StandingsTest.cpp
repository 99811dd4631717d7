/*
 * Ranks four cars through the game manager and reads back what the ranking leaves behind: the car
 * order, the texts and colours of the cells, the player's rank and the coins. StandingsWorld
 * builds cars and cells, hands them to the manager and steps once; a test may then change healths,
 * names or rewards before it ranks. SortKillCount(false) is checked on the in-match rows and
 * SortKillCount(true) on the end table. PayReward writes the coins to the prefs, and the end table
 * then counts the shown number up to them.
 */
#include "ui/Standings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/GameManager.h"
#include "flow/GameManagerRig.h"
#include "flow/PrefsKeys.h"
#include "platform/services/Prefs.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "support/TestCar.h"
#include "support/TestWorld.h"

namespace {

using testing_support::TestCar;

// Opaque white, which the end table leaves on the name of a car that is not the player's.
const engine::Color kClear{1, 1, 1, 1};

// An in-match row: background / [0] text, [1] dead mark, [2] player mark.
struct Row {
    engine::UiImage* background = nullptr;
    engine::Text* text = nullptr;
    engine::UiImage* deadMark = nullptr;
    engine::UiImage* playerMark = nullptr;

    // The children must be created in this order, because it fixes their indices 0, 1 and 2. The
    // manager is handed just the text's entity, so the background and marks have to be found
    // through the hierarchy.
    static Row Build(engine::Scene& s, int i) {
        Row r;
        engine::Entity* row = s.CreateEntity("Row" + std::to_string(i));
        r.background = row->Add<engine::UiImage>();
        r.text = s.CreateEntity("Text", row)->Add<engine::Text>();
        r.deadMark = s.CreateEntity("Dead", row)->Add<engine::UiImage>();
        r.playerMark = s.CreateEntity("Player", row)->Add<engine::UiImage>();
        return r;
    }
};

// Cars A, B, C and the player D in editor order, healths 412, 0, 412, 300 unless changed.
struct StandingsWorld {
    // The members up to t are filled by the lambda given to t's constructor, so they must be
    // initialised before it.
    flow_test::GameManagerRig rig;
    TestCar cars[4];
    std::vector<Row> rows;
    std::vector<engine::Text*> names, healths, rewards;
    testing_support::TestWorld t;

    explicit StandingsWorld(int rowCount = 4, int rewardCells = 3)
        : t([this, rowCount, rewardCells](engine::Scene& s) {
              rig.Build(s);
              const char* names_[] = {"A", "B", "C", "D"};
              const int health[] = {412, 0, 412, 300};
              for (int i = 0; i < 4; ++i) {
                  // The red part of the paint grows with the index (0, 0.1, 0.2, 0.3), so a row's
                  // colour tells which car it shows.
                  cars[i] = TestCar::Build(s, names_[i], i == 3).WithStanding(health[i], {0.1f * i, 0.5f, 0.2f, 1});
                  rig.manager->PlayerS.emplace_back(cars[i].root);
              }
              for (int i = 0; i < rowCount; ++i) {
                  rows.push_back(Row::Build(s, i));
                  // Takes the address of the entity, not of the Row, so it stays good when the
                  // vector grows and moves its rows.
                  rig.manager->texts.emplace_back(&rows.back().text->entity());
              }
              for (int i = 0; i < 4; ++i) {
                  engine::Entity* cell = s.CreateEntity("NameCell");
                  cell->Add<engine::UiImage>();
                  names.push_back(s.CreateEntity("Name", cell)->Add<engine::Text>());
                  healths.push_back(s.CreateEntity("Health")->Add<engine::Text>());
                  rig.manager->Endtexts.emplace_back(&names.back()->entity());
                  rig.manager->Endkilltexts.emplace_back(&healths.back()->entity());
              }
              for (int i = 0; i < rewardCells; ++i) {
                  rewards.push_back(s.CreateEntity("Reward")->Add<engine::Text>());
                  rig.manager->coinCollectableTexts.emplace_back(&rewards.back()->entity());
              }
              // One reward per rank, best first. The player's 300 is third behind two cars with
              // 412, which makes the reward 20.
              rig.manager->coinCollectable = {100, 50, 20};
              rig.manager->targetname = "You";
          }) {
        t.Step();
    }
    game::GameManager& manager() { return *rig.manager; }
    // Reads the manager's own car list, which the ranking reorders in place; that is why a tie
    // depends on the ranking before. Each name is followed by a space, the last one too.
    std::string Order() {
        std::string order;
        for (const auto& car : manager().PlayerS) order += car->Get<game::ParentCalculater>()->thisname + " ";
        return order;
    }
};

TEST(StandingsTest, RanksByHealthAndKeepsTiesInTheirPreviousOrder) {
    StandingsWorld w;
    w.manager().SortKillCount(false);
    EXPECT_EQ(w.Order(), "A C You B ");
    w.manager().SortKillCount(false);
    EXPECT_EQ(w.Order(), "A C You B ") << "unchanged values keep the order";

    // C overtakes A with 500. Back at 412 the two are equal, and the order of the last ranking
    // decides, not the order in which the cars were built.
    w.cars[2].bar->_healthCount = 500;
    w.manager().SortKillCount(false);
    EXPECT_EQ(w.Order(), "C A You B ");
    w.cars[2].bar->_healthCount = 412;
    w.manager().SortKillCount(false);
    EXPECT_EQ(w.Order(), "C A You B ") << "equal again: C stays ahead of A";
}

TEST(StandingsTest, InMatchRowsShowNameHealthColourAndMarks) {
    StandingsWorld w;
    w.cars[1].car->_dieForUi = true;
    w.manager().SortKillCount(false);
    const char* texts[] = {"A: 412", "C: 412", "You: 300", "B: 0"};
    // The car index expected at each rank: the second row shows car 2, so its background is {0.2,
    // 0.5, 0.2}. The player's row is red in place of its own paint.
    const int car[] = {0, 2, 3, 1};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Row& row = w.rows[static_cast<size_t>(i)];
        EXPECT_EQ(row.text->text, texts[i]);
        const bool player = car[i] == 3;
        EXPECT_FLOAT_EQ(row.playerMark->color.a, player ? 1 : 0);
        EXPECT_FLOAT_EQ(row.deadMark->color.a, car[i] == 1 ? 1 : 0);
        const engine::Color expected = player ? engine::Color{1, 0, 0, 1} : engine::Color{0.1f * car[i], 0.5f, 0.2f, 1};
        EXPECT_EQ(row.background->color, expected);
    }
}

TEST(StandingsTest, RowListsOfAnyLengthStayWithinTheCars) {
    // No rows at all, fewer rows than cars, and more: with six, rows 4 and 5 have no car and stay
    // empty.
    for (int rowCount : {0, 2, 6}) {
        SCOPED_TRACE(rowCount);
        StandingsWorld w(rowCount);
        w.manager().SortKillCount(false);
        for (size_t i = 0; i < w.rows.size(); ++i) EXPECT_EQ(w.rows[i].text->text.empty(), i >= 4) << i;
    }
}

TEST(StandingsTest, EndTableNamesHealthsRewardsAndThePlayersRank) {
    StandingsWorld w;
    w.manager().SortKillCount(true);
    const char* names[] = {"A", "C", "You", "B"};
    const char* healths[] = {"412", "412", "300", "0"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(w.names[static_cast<size_t>(i)]->text, names[i]);
        EXPECT_EQ(w.healths[static_cast<size_t>(i)]->text, healths[i]);
    }
    EXPECT_EQ(w.names[2]->color, game::Standings::kPlayerNameText);
    EXPECT_EQ(w.names[2]->entity().parent()->Get<engine::UiImage>()->color, game::Standings::kPlayerNameCell);
    EXPECT_EQ(w.names[0]->color, kClear);
    EXPECT_EQ(w.rewards[0]->text, "+100");
    EXPECT_EQ(w.rewards[1]->text, "+50");
    EXPECT_EQ(w.rewards[2]->text, "+20");
    // The rank counts from zero, so 2 is third place.
    EXPECT_EQ(w.manager().targetIndex, 2);
}

// The rank is expected to keep its starting value of 0, so a 0 does not by itself mean that the
// target came first.
TEST(StandingsTest, WithoutTheTargetNameTheRankStaysAsItWas) {
    StandingsWorld w;
    w.manager().targetname = "Nobody";
    w.manager().SortKillCount(true);
    EXPECT_EQ(w.manager().targetIndex, 0);
}

TEST(StandingsTest, MoreRewardCellsThanRewardsFillOnlyTheRewards) {
    StandingsWorld w(4, 5);
    w.manager().SortKillCount(true);
    EXPECT_EQ(w.rewards[2]->text, "+20");
    EXPECT_TRUE(w.rewards[3]->text.empty());
    EXPECT_TRUE(w.rewards[4]->text.empty());
}

TEST(StandingsTest, TheWinPaysTheRankRewardAndTheEndTableCountsItUpOnTheReadOut) {
    StandingsWorld w;
    // Written before the payment, so that 30 + 20 = 50 shows the reward being added to the coins
    // already there.
    engine::Prefs::SetInt(game::keys::CollectCoin, 30);
    // Called without a ranking before it: PayReward has to work out the player's rank itself, as
    // the next check shows.
    game::Standings::PayReward(w.manager());
    EXPECT_EQ(w.manager().targetIndex, 2);
    EXPECT_EQ(engine::Prefs::GetInt(game::keys::CollectCoin), 50) << "paid at once";
    game::CoinManager& ledger = *w.manager().coinManager;
    EXPECT_EQ(ledger.ShownCoins(), 30);

    w.manager().SortKillCount(true);
    // The waits add up to 0.78 s, 1.28 s and 1.83 s: just before the count-up begins, in the
    // middle of it, and after its end.
    w.t.StepSeconds(0.78);
    EXPECT_EQ(ledger.ShownCoins(), 30) << "waits 0.8 s";
    w.t.StepSeconds(0.5);
    EXPECT_GT(ledger.ShownCoins(), 30);
    EXPECT_LT(ledger.ShownCoins(), 50);
    w.t.StepSeconds(0.55);
    EXPECT_EQ(ledger.ShownCoins(), 50) << "all shown about a second after the start";
    EXPECT_EQ(engine::Prefs::GetInt(game::keys::CollectCoin), 50) << "the count-up writes nothing";
}

TEST(StandingsTest, ARewardOfZeroOrLessOrARankPastTheRewardsPaysNothing) {
    // The player is at index 2, so the lists offer it a reward of zero, a negative one and none at
    // all.
    const std::vector<int> rewards[] = {{100, 50, 0}, {100, 50, -20}, {100, 50}};
    for (const std::vector<int>& list : rewards) {
        StandingsWorld w;
        w.manager().coinCollectable = list;
        game::Standings::PayReward(w.manager());
        w.manager().SortKillCount(true);
        // Longer than the 1.83 s in which a real reward is fully counted, so a late payment would
        // show up too.
        w.t.StepSeconds(3);
        // Asks for the key and not for a value, because even writing an unchanged 0 would count as
        // a payment.
        EXPECT_FALSE(engine::Prefs::HasKey(game::keys::CollectCoin)) << list.size();
        EXPECT_EQ(w.manager().coinManager->Uncounted(), 0);
    }
}

}  // namespace
