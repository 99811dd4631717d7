/*
 * Checks the garage screen's main controller: whether play is allowed, how energy and coins are
 * set up and exchanged, and when a drag may begin. Each test starts a GarageRig from saved keys
 * and calls the controller's members directly instead of going through the finger. Results are
 * read from Prefs, which change during the call, and from labels and bars, which may need a frame
 * to catch up. The startedBuy key decides whether the rig opens as a first visit, which resets
 * energy and coins, or as a later one that keeps them.
 */
#include "garage/UpgradeButtonEvent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "garage/CarManager.h"
#include "garage/GarageRig.h"
#include "platform/render/MeshRenderer.h"

namespace {

using engine::Prefs;
using garage_test::GarageRig;

struct PlayCase {
    const char* name;
    std::vector<std::pair<const char*, int>> saved;
    bool loads;
    const char* warning;
};

class PlayRule : public testing::TestWithParam<PlayCase> {};

TEST_P(PlayRule, LoadsOnlyWithAPartAndTheSawAndConnectorBoughtTogether) {
    const PlayCase& c = GetParam();
    GarageRig g({{"startedBuy", 1}});
    // Written after the garage has started, so PlayButton has to read the parts at the moment of
    // the press and not rely on what was saved at start-up.
    for (const auto& [key, value] : c.saved) Prefs::SetInt(key, value);
    engine::Entity* warning = g.garage().warningText.get();
    g.garage().PlayButton();
    EXPECT_EQ(g.garage()._loadingCanvas->activeSelf(), c.loads);
    EXPECT_EQ(warning->activeSelf(), !c.loads);
    if (!c.loads) {
        EXPECT_EQ(g.Label("WarningText"), c.warning);
    }
    // A warning clears itself within 1.3 s. In the cases that load, none was shown to begin with.
    g.w.StepSeconds(1.3);
    EXPECT_FALSE(warning->activeSelf());
}

// ConnectorWithoutSaw carries front armour on purpose: with the connector alone the answer would
// be that no part is fitted, and the rule about the missing saw would go untested.
INSTANTIATE_TEST_SUITE_P(Garage, PlayRule,
                         testing::Values(PlayCase{"GunOnly", {{"Gun", 1}}, true, ""},
                                         PlayCase{"SawAndConnector", {{"Saw", 1}, {"Con", 1}}, true, ""},
                                         PlayCase{"SawWithoutConnector", {{"Saw", 1}}, false, "Buy a connecter first"},
                                         PlayCase{"ConnectorWithoutSaw", {{"Con", 1}, {"FrontArmor", 1}}, false,
                                                  "Buy a saw first"},
                                         PlayCase{"NoPart", {}, false, "Fit a saw or a gun first"}),
                         [](const testing::TestParamInfo<PlayCase>& info) { return std::string(info.param.name); });

TEST(UpgradeButtonEventTest, AFirstVisitStartsWithFullEnergyAndNoCoins) {
    // Without startedBuy this is a first visit, so the saved 17 energy becomes 5 and the 240 coins
    // become 0.
    GarageRig g({{"CollectCoin", 240}, {"Coin", 17}});
    EXPECT_EQ(Prefs::GetInt("Coin"), 5);
    EXPECT_EQ(Prefs::GetInt("CollectCoin"), 0);
    EXPECT_TRUE(g.Find("DragTip") != nullptr);
    EXPECT_EQ(g.Label("Energy"), "5/5");
    EXPECT_EQ(g.Find("EnergyRow")->childCount(), 5);
}

TEST(UpgradeButtonEventTest, ALaterVisitKeepsItsSavingsAndShowsTheBoughtCapacity) {
    // Bought capacity adds to the basic 5, so 3 more make the 8 seen both in the label and in the
    // number of cells. The energy held stays at 2.
    GarageRig g({{"startedBuy", 1}, {"BoughtEnergy", 3}, {"Coin", 2}, {"CollectCoin", 70}});
    EXPECT_EQ(Prefs::GetInt("CollectCoin"), 70);
    EXPECT_EQ(g.Label("Energy"), "2/8");
    EXPECT_EQ(g.Label("Coins"), "70");
    EXPECT_EQ(g.Find("EnergyRow")->childCount(), 8);
    EXPECT_EQ(g.Find("DragTip"), nullptr) << "hidden once something was bought";
}

TEST(UpgradeButtonEventTest, AddGemTurnsAHundredCoinsIntoOneEnergyEvenAboveCapacity) {
    // One exchange takes 100 of the 199 coins and leaves 99. Energy goes from 5 to 6 although the
    // capacity is 5, so the exchange is not limited by the bar.
    GarageRig g({{"startedBuy", 1}, {"Coin", 5}, {"CollectCoin", 199}});
    g.garage().AddGem();
    EXPECT_EQ(Prefs::GetInt("Coin"), 6);
    EXPECT_EQ(Prefs::GetInt("CollectCoin"), 99);
    // Prefs change inside AddGem, but the label is read after a frame has passed.
    g.w.Step();
    EXPECT_EQ(g.Label("Energy"), "6/5");
    EXPECT_GE(g.garage()._fillEnergy->fillAmount, 1.0f);
    g.garage().AddGem();
    EXPECT_EQ(Prefs::GetInt("Coin"), 6) << "99 coins buy nothing";
    EXPECT_EQ(Prefs::GetInt("CollectCoin"), 99);
}

TEST(UpgradeButtonEventTest, EditedCapacitiesNeitherFloodTheRowNorBreakTheBar) {
    {
        // The inner scope ends this rig before the next is built, so the two worlds never exist at
        // the same time. Two billion cells would swamp the row without the cap.
        GarageRig g({{"startedBuy", 1}, {"BoughtEnergy", 2000000000}});
        EXPECT_EQ(g.Find("EnergyRow")->childCount(), game::UpgradeButtonEvent::kMaxEnergyCells);
    }
    // A bought capacity of -5 cancels the basic 5 and leaves zero. The row still keeps one cell,
    // and 3 energy over no capacity shows as a full bar.
    GarageRig g({{"startedBuy", 1}, {"BoughtEnergy", -5}, {"Coin", 3}});
    EXPECT_EQ(g.Find("EnergyRow")->childCount(), 1);
    EXPECT_EQ(g.garage()._fillEnergy->fillAmount, 1.0f);
}

TEST(UpgradeButtonEventTest, DragMembersRefuseLockedItemsAnInstalledItemAndASecondDrag) {
    GarageRig g({{"startedBuy", 1}, {"Level", 5}, {"FrontArmor", 1}, {"ActiveFrontPrice", 3}});
    game::UpgradeButtonEvent& garage = g.garage();
    garage.DragSideArmorV2();
    EXPECT_TRUE(garage.checkPress) << "level 6 item, locked at level 5";
    garage.DragDamagedFrontArmor();
    EXPECT_TRUE(garage.checkPress) << "the installed item";

    auto* car = g.Find("GarageCar")->Get<game::CarManager>();
    engine::Entity* installed = car->frontArmors[0].get();
    // Another front saw than the installed one is allowed, and starting its drag closes the gate.
    // The scale of 52 shows that the dragged part has been brought out.
    garage.DragDamagedFrontArmorV2();
    EXPECT_FALSE(garage.checkPress);
    EXPECT_EQ(garage.frontArmorV2[0]->transform().localScale(), engine::Vector3(52));
    g.w.Step(3);
    // The old saw stays active with just its renderer off, so the car still holds it while the new
    // one is in the air.
    EXPECT_TRUE(installed->activeSelf());
    EXPECT_FALSE(installed->Get<engine::MeshRenderer>()->enabled()) << "hidden while the new saw is dragged";

    // The scale of 0 shows that the gun never came out: one drag at a time, whatever item is asked
    // for next.
    garage.DragGun();
    EXPECT_EQ(garage.gun[0]->transform().localScale(), engine::Vector3(0)) << "the gate is closed";
}

}  // namespace
