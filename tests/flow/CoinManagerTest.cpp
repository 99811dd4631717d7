#include "flow/CoinManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <vector>

#include "flow/PrefsKeys.h"
#include "platform/core/Log.h"
#include "platform/services/Prefs.h"
#include "support/TestWorld.h"

namespace {

using game::CoinManager;
namespace keys = game::keys;

class CoinManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.emplace([this](engine::Scene& s) { ledger = s.CreateEntity("GameManager")->Add<CoinManager>(); });
        subscription = CoinManager::UpdateCoinText.Subscribe([this] { ++raised; });
    }
    void TearDown() override { CoinManager::UpdateCoinText.Unsubscribe(subscription); }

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
    EXPECT_EQ(ledger->GetTotalCoin(), 75);
}

TEST_F(CoinManagerTest, PickupsCountLevelCoinsOnlyAndRaiseTheEventEachTime) {
    engine::Prefs::SetInt(keys::Coin, 30);
    engine::LogCapture log;
    for (int i = 0; i < 10; ++i) ledger->UpdateCoin(1, true, false);
    EXPECT_EQ(ledger->LevelCoin(), 10);
    EXPECT_EQ(engine::Prefs::GetInt(keys::Coin), 30);
    EXPECT_EQ(raised, 10);
    EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Info), 0);
}

TEST_F(CoinManagerTest, SavingAddsToCoinAndLogsTheNewTotal) {
    engine::Prefs::SetInt(keys::Coin, 100);
    engine::LogCapture log;
    ledger->UpdateCoin(40, false, true);
    EXPECT_EQ(engine::Prefs::GetInt(keys::Coin), 140);
    EXPECT_TRUE(log.Contains("140Coin"));
    EXPECT_EQ(ledger->LevelCoin(), 0);
    EXPECT_EQ(raised, 1);

    ledger->UpdateCoin(-200, true, true);
    EXPECT_EQ(engine::Prefs::GetInt(keys::Coin), -60) << "amounts are not range-limited";
    EXPECT_EQ(ledger->LevelCoin(), -200);
    EXPECT_TRUE(log.Contains("-60Coin"));
}

TEST_F(CoinManagerTest, SumsStopAtTheIntLimitsInsteadOfWrapping) {
    engine::Prefs::SetInt(keys::Coin, INT_MAX - 5);
    ledger->UpdateCoin(10, true, true);
    ledger->UpdateCoin(INT_MAX, true, false);
    EXPECT_EQ(engine::Prefs::GetInt(keys::Coin), INT_MAX);
    EXPECT_EQ(ledger->LevelCoin(), INT_MAX);
    engine::Prefs::SetInt(keys::Coin, INT_MIN);
    ledger->UpdateCoin(-1, false, true);
    EXPECT_EQ(engine::Prefs::GetInt(keys::Coin), INT_MIN);
}

TEST(GameEventTest, RaisingWithoutSubscribersDoesNothing) {
    game::GameEvent event;
    event.Raise();
    EXPECT_EQ(event.subscriberCount(), 0u);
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
        if (late == 0) late = event.Subscribe([&] { calls.push_back(3); });
    });
    second = event.Subscribe([&] { calls.push_back(2); });
    event.Raise();
    EXPECT_EQ(calls, (std::vector<int>{1, 2})) << "the raise runs the list it started with";
    calls.clear();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    event.Unsubscribe(late);
    event.Unsubscribe(late);
    event.Unsubscribe(12345);
    EXPECT_EQ(event.subscriberCount(), 1u);
}

}  // namespace
