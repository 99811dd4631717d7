/*
 * Buys energy and health steps in the garage shop and checks what the player pays and sees. The
 * rig is seeded with stored integers, the tests call the shop's purchase methods directly, and the
 * results are read back from Prefs and from the shop's labels and overlays. Stored values are
 * checked right after the call, while a refreshed price or overlay is checked after a frame has
 * run. The last case covers the tip on an upgrade button, which depends on the same coin balance.
 */
#include "garage/UpgradeUIManager.h"

#include <gtest/gtest.h>

#include "garage/ActiveEvenet.h"
#include "garage/GarageRig.h"

namespace {

using engine::Prefs;
using garage_test::GarageRig;

// Dereferences both lookups without a check, so the rig must contain GarageCanvas with the shop on
// it. The reference is meant for use while the rig is alive.
game::UpgradeUIManager& Shop(GarageRig& g) { return *g.Find("GarageCanvas")->Get<game::UpgradeUIManager>(); }

TEST(UpgradeUIManagerTest, ACapacityPurchaseAddsACellAndAnEnergy) {
    GarageRig g({{"startedBuy", 1}, {"Coin", 2}, {"CollectCoin", 150}});
    game::UpgradeUIManager& shop = Shop(g);
    shop.AddEnergy();
    // The first step costs 100: 150 - 100 = 50.
    EXPECT_EQ(Prefs::GetInt("CollectCoin"), 50);
    EXPECT_EQ(Prefs::GetInt("BoughtEnergy"), 1);
    EXPECT_EQ(Prefs::GetInt("Coin"), 3);
    EXPECT_EQ(g.Find("EnergyRow")->childCount(), 6);
    EXPECT_TRUE(shop.addGemUi->activeSelf());
    // The overlay and the next price are expected after a frame, not straight after the purchase.
    g.w.Step();
    EXPECT_TRUE(shop.gray1->activeSelf()) << "50 coins do not cover 200";
    EXPECT_EQ(shop.buy1text->text, "200");
    g.w.StepSeconds(1.05);
    EXPECT_FALSE(shop.addGemUi->activeSelf());
}

TEST(UpgradeUIManagerTest, TooFewCoinsWarnAndBuyNothing) {
    // One coin short of the first energy price and far below the 300 for health, so one balance
    // exercises both refusals.
    GarageRig g({{"startedBuy", 1}, {"Coin", 2}, {"CollectCoin", 99}});
    game::UpgradeUIManager& shop = Shop(g);
    shop.AddEnergy();
    shop.AddHealth();
    EXPECT_EQ(Prefs::GetInt("CollectCoin"), 99);
    EXPECT_EQ(Prefs::GetInt("BoughtEnergy"), 0);
    EXPECT_EQ(Prefs::GetInt("BoughtHealth"), 0);
    EXPECT_EQ(Prefs::GetInt("Coin"), 2);
    EXPECT_EQ(g.Label("WarningText"), "Not Enough Coin");
}

TEST(UpgradeUIManagerTest, HealthStepsChargeTheShownPriceUpToSeven) {
    GarageRig g({{"startedBuy", 1}, {"CollectCoin", 1000}});
    game::UpgradeUIManager& shop = Shop(g);
    EXPECT_EQ(shop.HealthText->text, "391");
    EXPECT_EQ(shop.buy2text->text, "300");
    shop.AddHealth();
    EXPECT_EQ(Prefs::GetInt("CollectCoin"), 700) << "the price on the label";
    EXPECT_EQ(Prefs::GetInt("BoughtHealth"), 1);
    g.w.Step();
    // One step adds 50 to the displayed health: 391 + 50 = 441.
    EXPECT_EQ(shop.HealthText->text, "441");

    // Jumps straight to the cap without paying for the steps between, so the 700 left by the first
    // purchase must stay as it is.
    Prefs::SetInt("BoughtHealth", 7);
    shop.AddHealth();
    EXPECT_EQ(Prefs::GetInt("BoughtHealth"), 7);
    EXPECT_EQ(Prefs::GetInt("CollectCoin"), 700);
    g.w.Step(2);
    EXPECT_EQ(shop.buy2text->text, "MAX HP");
    EXPECT_TRUE(shop.gray2->activeSelf());
}

TEST(UpgradeUIManagerTest, PastTheLastCapacityPriceNothingMoreIsSold) {
    GarageRig g({{"startedBuy", 1}, {"BoughtEnergy", 10}, {"CollectCoin", 5000}});
    game::UpgradeUIManager& shop = Shop(g);
    shop.AddEnergy();
    EXPECT_EQ(Prefs::GetInt("BoughtEnergy"), 10);
    EXPECT_EQ(Prefs::GetInt("CollectCoin"), 5000);
    EXPECT_EQ(shop.buy1text->text, "MAX");
}

TEST(ActiveEvenetTest, TheUpgradesViewTipFollowsTheFiftyAndHundredCoinRules) {
    // 60 lies between the two limits: building the buttons shows the tip because 60 reaches 50,
    // and the next frame hides it because 60 is below 100.
    GarageRig g({{"startedBuy", 1}, {"CollectCoin", 60}});
    game::UpgradeButtonEvent& garage = g.garage();
    engine::Entity* tip = garage.ActiveButtons[1]->Get<game::ActiveEvenet>()->upTip.get();
    garage.BuildUpgradeActiveButton();
    EXPECT_TRUE(tip->activeSelf()) << "50 coins on opening";
    g.w.Step();
    EXPECT_FALSE(tip->activeSelf()) << "100 every frame";
    EXPECT_FALSE(garage.ActiveButtons[0]->activeSelf());
}

}  // namespace
