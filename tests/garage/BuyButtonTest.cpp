/*
 * Checks the garage's shop and equip buttons against saved values. Each test builds a GarageRig
 * from a set of keys, acts through the finger or a direct call, and reads the result from the
 * buttons, the labels or Prefs. The garage's checkPress ties the tests together: it is true while
 * a new drag may start and false while one is running. The shop tests cover how a pull is told
 * from a scroll and how level and energy change a button, and the equip tests cover refunds.
 */
#include "garage/BuyButton.h"

#include <gtest/gtest.h>

#include <string>

#include "garage/EquipButton.h"
#include "garage/GarageRig.h"
#include "platform/core/Log.h"
#include "platform/render/Screen.h"

namespace {

using engine::Prefs;
using garage_test::GarageRig;

struct PullCase {
    const char* name;
    float pull;
    // A fraction of the screen width, turned into pixels in the test so that a case means the same
    // at any resolution.
    float sidewaysScreens;
    bool drags;
};

class Pull : public testing::TestWithParam<PullCase> {};

TEST_P(Pull, AVerticalPullStartsTheDragAndASwipeRightScrolls) {
    const PullCase& c = GetParam();
    GarageRig g({{"startedBuy", 1}});
    g.Pull("ShopButton1", c.pull, c.sidewaysScreens * static_cast<float>(engine::Screen::width()));
    EXPECT_EQ(!g.garage().checkPress, c.drags);
    EXPECT_EQ(!g.garage()._scrollRect->enabled(), c.drags) << "a pull stops the strip until the lift";
}

// A pull counts in both directions but has to exceed 20 pixels, so exactly 20 starts nothing. With
// a pull of 30, a quarter screen to the right makes it a scroll, while the same distance to the
// left still drags.
INSTANTIATE_TEST_SUITE_P(Garage, Pull,
                         testing::Values(PullCase{"Up25", 25, 0, true}, PullCase{"Down25", -25, 0, true},
                                         PullCase{"Exactly20", 20, 0, false},
                                         PullCase{"QuarterRight", 30, 0.25f, false},
                                         PullCase{"QuarterLeft", 30, -0.25f, true}),
                         [](const testing::TestParamInfo<PullCase>& info) { return std::string(info.param.name); });

TEST(BuyButtonTest, TheLevelUnlocksThatManyItems) {
    // Level 0 unlocks one item because the garage raises the saved level to 1, and level 12
    // unlocks all nine items there are.
    for (const auto& [level, unlocked] : {std::pair{0, 1}, std::pair{3, 3}, std::pair{12, 9}}) {
        GarageRig g({{"Level", level}});
        for (int i = 1; i <= 9; ++i) {
            auto* button = g.Find("ShopButton" + std::to_string(i))->Get<game::BuyButton>();
            EXPECT_EQ(button->locked, i > unlocked) << "level " << level << " item " << i;
            EXPECT_EQ(button->entity().child(game::BuyButton::kLockChild)->activeSelf(), i > unlocked);
        }
        if (level == 0) {
            EXPECT_EQ(Prefs::GetInt("Level"), 1);
        }
    }
}

TEST(BuyButtonTest, ShowsInstalledGreyAndAffordableGreenAfterTheTradeIn) {
    GarageRig g({{"startedBuy", 1}, {"Level", 5}, {"Coin", 2}, {"FrontArmor", 1}, {"ActiveFrontPrice", 3}});
    auto* installed = g.Find("ShopButton1")->Get<engine::UiImage>();
    EXPECT_FLOAT_EQ(installed->color.r, 0.7725f);
    EXPECT_EQ(g.Label("ShopButton5"), "5") << "the full price is shown";
    auto* bigSaw = g.Find("ShopButton5")->Get<game::BuyButton>();
    EXPECT_EQ(bigSaw->buyBackground->color, (engine::Color{2 / 255.0f, 1, 0, 1})) << "2 energy + 3 trade-in cover 5";
}

TEST(EquipButtonTest, UnequipRefundsTheFullPriceAndEmptiesTheKind) {
    GarageRig g({{"startedBuy", 1}, {"Coin", 1}, {"Gun", 2}, {"ActiveGunPrice", 6}});
    auto* equip = g.Find("EquipGun")->Get<game::EquipButton>();
    EXPECT_EQ(equip->_buttonText->text, "Unequip");
    equip->UnequipButton();
    // The 1 energy held plus the 6 paid for the gun. Level and price are cleared along with the
    // refund, so the second call below finds nothing to pay out again.
    EXPECT_EQ(Prefs::GetInt("Coin"), 7);
    EXPECT_EQ(Prefs::GetInt("Gun"), 0);
    EXPECT_EQ(Prefs::GetInt("ActiveGunPrice"), 0);
    EXPECT_EQ(equip->_buttonText->text, "Empty");
    equip->UnequipButton();
    EXPECT_EQ(Prefs::GetInt("Coin"), 7) << "nothing left to refund";
    // The gate has to be open again by now, since a closed gate refuses every further drag.
    g.w.StepSeconds(0.6);
    EXPECT_TRUE(g.garage().checkPress);
}

TEST(EquipButtonTest, AnEditedLevelIsLoggedAndLeftAsItIs) {
    // No gun part belongs to level 9. A refund of the stored price 4 would raise Coin to 5, so the
    // unchanged 1 shows that the tap stopped before touching any key.
    GarageRig g({{"startedBuy", 1}, {"Coin", 1}, {"Gun", 9}, {"ActiveGunPrice", 4}});
    engine::LogCapture log;
    g.Tap(g.ScreenOf("EquipGun"));
    EXPECT_EQ(Prefs::GetInt("Gun"), 9);
    EXPECT_EQ(Prefs::GetInt("ActiveGunPrice"), 4);
    EXPECT_EQ(Prefs::GetInt("Coin"), 1);
    EXPECT_TRUE(log.Contains("EquipButton: no part of level 9 for Gun; nothing unequipped"));
    EXPECT_TRUE(g.garage().checkPress);
}

}  // namespace
