/*
 * Checks the coin ledger and the event that announces its changes. Level coins are counted in the
 * manager, while payments go straight to the saved CollectCoin key; the shown figure is that total
 * less what still waits to be counted up. The fixture counts raises of the static UpdateCoinText,
 * and the GameEvent tests then cover the event alone: its order, changes made during a raise,
 * unknown ids and allocation.
 */
#include "flow/CoinManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <vector>

#include "flow/PrefsKeys.h"
#include "platform/services/Prefs.h"
#include "support/AllocationCounter.h"
#include "support/TestWorld.h"

namespace {

using game::CoinManager;
namespace keys = game::keys;

class CoinManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.emplace([this](engine::Scene& s) { ledger = s.CreateEntity("GameManager")->Add<CoinManager>(); });
        subscription = CoinManager::UpdateCoinText->Subscribe([this] { ++raised; });
    }
    // The event is static and outlives the fixture, and the handler captures this, so a
    // subscription left behind would write to a destroyed object.
    void TearDown() override { CoinManager::UpdateCoinText->Unsubscribe(subscription); }

    std::optional<testing_support::TestWorld> world;
    CoinManager* ledger = nullptr;
    game::GameEvent::SubscriptionId subscription = 0;
    int raised = 0;
};

TEST_F(CoinManagerTest, StartsWithNoLevelCoinsAndMultiplierOne) {
    EXPECT_EQ(ledger->LevelCoin(), 0);
    EXPECT_EQ(ledger->Multiplier(), 1);
    EXPECT_EQ(ledger->GetTotalCoin(), 0);
    engine::Prefs::SetInt(keys::Coin, 75);
    // The key was changed behind the ledger's back, so the total must be read from the store when
    // asked for.
    EXPECT_EQ(ledger->GetTotalCoin(), 75);
}

TEST_F(CoinManagerTest, LevelCoinsArePaidIntoTheCoinsAtOnceAndNeverIntoTheEnergy) {
    engine::Prefs::SetInt(keys::Coin, 30);
    engine::Prefs::SetInt(keys::CollectCoin, 200);
    for (int i = 0; i < 10; ++i) ledger->UpdateCoin(1);
    EXPECT_EQ(ledger->LevelCoin(), 10);
    EXPECT_EQ(engine::Prefs::GetInt(keys::CollectCoin), 210);
    EXPECT_EQ(ledger->ShownCoins(), 210);
    EXPECT_EQ(engine::Prefs::GetInt(keys::Coin), 30);
    EXPECT_EQ(raised, 10);

    // The multiplier scales the payment and not the level count: 5 coins take LevelCoin from 10 to
    // 15, but CollectCoin from 210 to 225.
    ledger->SetMultiplier(3);
    ledger->UpdateCoin(5);
    EXPECT_EQ(ledger->LevelCoin(), 15);
    EXPECT_EQ(engine::Prefs::GetInt(keys::CollectCoin), 225) << "paid times the multiplier";
}

TEST_F(CoinManagerTest, ACountedLaterPaymentIsSavedAtOnceAndShownAsTheCountUpShowsIt) {
    engine::Prefs::SetInt(keys::CollectCoin, 40);
    // The saved total becomes 140 with 100 uncounted, so 40 is shown. Counting 30 leaves 70
    // uncounted and shows 140 - 70 = 70.
    ledger->PayCountedLater(100);
    EXPECT_EQ(engine::Prefs::GetInt(keys::CollectCoin), 140);
    EXPECT_EQ(ledger->ShownCoins(), 40);
    ledger->ShowCounted(30);
    EXPECT_EQ(ledger->ShownCoins(), 70);
    // Only 70 is left to count, so the rest of the 500 is dropped and Uncounted stops at 0.
    ledger->ShowCounted(500);
    EXPECT_EQ(ledger->ShownCoins(), 140) << "never shows more than was paid";
    EXPECT_EQ(ledger->Uncounted(), 0);
    ledger->PayCountedLater(0);
    ledger->PayCountedLater(-5);
    EXPECT_EQ(engine::Prefs::GetInt(keys::CollectCoin), 140);
    // One raise for the payment of 100 and one for each ShowCounted; the payments of 0 and -5
    // raise nothing.
    EXPECT_EQ(raised, 3);
}

TEST_F(CoinManagerTest, SumsStopAtTheIntLimitsInsteadOfWrapping) {
    // Leaves room for 5 of the 10 coins paid next. Had all 10 been marked as uncounted, the shown
    // figure would start 5 too low.
    engine::Prefs::SetInt(keys::CollectCoin, INT_MAX - 5);
    ledger->PayCountedLater(10);
    EXPECT_EQ(engine::Prefs::GetInt(keys::CollectCoin), INT_MAX);
    EXPECT_EQ(ledger->Uncounted(), 5) << "only what was really added waits to be shown";
    ledger->UpdateCoin(INT_MAX);
    ledger->UpdateCoin(INT_MAX);
    EXPECT_EQ(ledger->LevelCoin(), INT_MAX);
    // The lower limit: a multiplier of -1 turns the payment into -INT_MAX, which cannot be added
    // to INT_MIN without leaving the int range.
    engine::Prefs::SetInt(keys::CollectCoin, INT_MIN);
    ledger->SetMultiplier(-1);
    ledger->UpdateCoin(INT_MAX);
    EXPECT_EQ(engine::Prefs::GetInt(keys::CollectCoin), INT_MIN);
}

TEST(GameEventTest, RaisingWithoutSubscribersDoesNothing) {
    game::GameEvent event;
    event.Raise();
    EXPECT_EQ(event.subscriberCount(), 0u);
}

// A HUD shown mid-match subscribes to the coin text: outside a raise, within the room made up
// front, the list changes in place.
TEST(GameEventTest, SubscribingOutsideARaiseAllocatesNothing) {
    game::GameEvent event;
    int calls = 0;
    long long allocations = 0;
    {
        const testing_support::AllocationCounter counter;
        // Five subscriptions are made, but one is removed before the fifth, so no more than four
        // are held at once.
        game::GameEvent::SubscriptionId ids[4] = {};
        for (auto& id : ids) id = event.Subscribe([&calls] { ++calls; });
        event.Unsubscribe(ids[1]);
        event.Subscribe([&calls] { calls += 10; });
        event.Raise();
        allocations = counter.count();
    }
    // Where the counter is not available its result proves nothing, so only the calls are checked.
    if (testing_support::AllocationCounter::available()) { EXPECT_EQ(allocations, 0); }
    // Three of the four first handlers are left and add 1 each, and the later one adds 10.
    EXPECT_EQ(calls, 13);
}

TEST(GameEventTest, HandlersRunInSubscriptionOrderAndChangesDuringARaiseApplyToTheNext) {
    game::GameEvent event;
    std::vector<int> calls;
    game::GameEvent::SubscriptionId second = 0;
    game::GameEvent::SubscriptionId late = 0;
    event.Subscribe([&] {
        calls.push_back(1);
        // Removing a later handler and adding a new one while raising.
        event.Unsubscribe(second);
        // The guard adds the handler in the first raise only; without it the second raise would
        // subscribe another one.
        if (late == 0) late = event.Subscribe([&] { calls.push_back(3); });
    });
    second = event.Subscribe([&] { calls.push_back(2); });
    event.Raise();
    EXPECT_EQ(calls, (std::vector<int>{1, 2})) << "the raise runs the list it started with";
    calls.clear();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    // An id already removed and one never handed out must both be ignored, leaving just the first
    // handler.
    event.Unsubscribe(late);
    event.Unsubscribe(late);
    event.Unsubscribe(12345);
    EXPECT_EQ(event.subscriberCount(), 1u);
}

}  // namespace
