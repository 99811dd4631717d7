/*
 * Works the garage shop by touch on a car with given saved values, and checks what is paid,
 * fitted, saved and shown. Two keys are easily mixed up: "Coin" holds the energy that parts cost,
 * while "CollectCoin" holds the coins that can be swapped for energy. A part is pulled up out of
 * the strip, dragged to its place and snapped on, and checkPress is false while that goes on, so
 * cases wait out the snap before they read the result. Scrolling, tips and prices are checked
 * against the same strip and car, some of them on several screen sizes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "garage/BuyButton.h"
#include "garage/UpgradeFollowFinger.h"
#include "garage/GarageRig.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "platform/ui/UiSystem.h"
#include "scenes/garage/GarageShop.h"
#include "scenes/garage/ShopCatalogue.h"
#include "support/RectOverlap.h"

namespace {

using engine::Prefs;
using engine::Vector2;
using game::garage::ShopCatalogue;
using garage_test::GarageRig;

// Prices are compared with this for exact equality, so the fraction has to give the same float as
// the shop's own colour.
const engine::Color kGreen{2 / 255.0f, 1, 0, 1};

// Items count from 0 but the buttons' names from 1, so item 0 is "ShopButton1".
std::string Button(int item) { return "ShopButton" + std::to_string(item + 1); }

using testing_support::Overlap;

// Falls as the strip moves left, which is what the right arrow does.
float StripX(GarageRig& g) { return g.garage().buttonParent->Get<engine::RectTransform>()->anchoredPosition.x; }

void PressArrow(GarageRig& g, const char* arrow) {
    g.Tap(g.ScreenOf(arrow));
    // Lets the scroll finish, so callers read the strip at rest.
    g.w.StepSeconds(0.6);
}

// Scrolls the shop until the item's button is wholly on the screen.
void BringIntoView(GarageRig& g, int item) {
    // A press moves the strip by one button, so as many presses as there are items will reach any
    // of them. The bound also ends the loop if a button can't fit on the screen.
    for (int press = 0; press < ShopCatalogue::kItems; ++press) {
        const engine::Rect r = g.ScreenRect(Button(item));
        if (r.x < 0) PressArrow(g, "ArrowLeft");
        else if (r.x + r.width > static_cast<float>(engine::Screen::width())) PressArrow(g, "ArrowRight");
        else return;
    }
}

// The screen size is process-wide: put the headless default back after each case.
class ShopScreenSize {
public:
    ShopScreenSize(int width, int height) { engine::Screen::SetSize(width, height); }
    ~ShopScreenSize() { engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight); }
};

// The replacement is paid for as its snap starts and saved as it ends; an unequip tapped in
// between refunded the old part on top of the trade-in, three energy a cycle.
TEST(GarageShopTest, AnEquipTapDuringASnapChangesNothing) {
    // FrontArmor 2 is the big saw, bought for 5, and the saw dragged on below is 1, with a price
    // of 3.
    GarageRig g({{"startedBuy", 1}, {"Coin", 1}, {"FrontArmor", 2}, {"ActiveFrontPrice", 5}, {"saw2", 1}});
    engine::LogCapture log;
    // The closing 0 leaves the snap still running, which the ASSERT below confirms; with the part
    // at rest, the tap would be an ordinary unequip.
    g.DragOntoCar("ShopButton1", "FrontSaw1", {0, 0}, 0);
    ASSERT_FALSE(g.garage().checkPress) << "still snapping";
    g.Tap(g.ScreenOf("EquipFrontArmor"));
    g.w.StepSeconds(0.8);
    EXPECT_EQ(Prefs::GetInt("Coin"), 3) << "1 + the big saw's 5 - the saw's 3";
    EXPECT_EQ(Prefs::GetInt("FrontArmor"), 1);
    EXPECT_EQ(Prefs::GetInt("ActiveFrontPrice"), 3);
    EXPECT_TRUE(log.Contains("EquipButton: FrontArmor stays fitted while a part is moving"));

    g.Tap(g.ScreenOf("EquipFrontArmor"));
    EXPECT_EQ(Prefs::GetInt("Coin"), 6) << "once at rest, the fitted saw comes off for its own price";
    EXPECT_EQ(Prefs::GetInt("FrontArmor"), 0);
}

TEST(GarageShopTest, ArrowsScrollOneItemTheWayTheyPointFromWhereTheStripIs) {
    GarageRig g({{"startedBuy", 1}, {"Level", 9}});
    const float pitch = game::garage::GarageShop::kButtonPitch;
    const float start = StripX(g);
    PressArrow(g, "ArrowLeft");
    EXPECT_FLOAT_EQ(StripX(g), start) << "the first item is already at the left end";
    PressArrow(g, "ArrowRight");
    EXPECT_NEAR(StripX(g), start - pitch, 0.01f);
    PressArrow(g, "ArrowRight");
    EXPECT_NEAR(StripX(g), start - 2 * pitch, 0.01f);
    PressArrow(g, "ArrowLeft");
    EXPECT_NEAR(StripX(g), start - pitch, 0.01f);

    // A swipe moves the strip; the next press goes on from there.
    const Vector2 on = g.ScreenOf("ShopButton3");
    // The swipe goes 100 pixels to the left in five moves of 20, one a frame. It stays level
    // because an upward drag is what pulls a part out.
    g.input().InjectPointerDown(on);
    g.w.Step();
    for (int i = 1; i <= 5; ++i) {
        g.input().InjectPointerMove(on - Vector2(20.0f * static_cast<float>(i), 0));
        g.w.Step();
    }
    g.input().InjectPointerUp(on - Vector2(100, 0));
    g.w.StepSeconds(0.4);
    const float swiped = StripX(g);
    // The strip must have gone clearly past the place where the last arrow press left it, or the
    // next check couldn't tell whether the arrow starts from the swiped position.
    ASSERT_LT(swiped, start - pitch - 1);
    PressArrow(g, "ArrowRight");
    EXPECT_NEAR(StripX(g), swiped - pitch, 0.01f);
    EXPECT_TRUE(g.garage().checkPress) << "a swipe pulls nothing out";
}

// Every point of every shop button on the screen answers to that button, wherever the arrows
// take the strip, with the Ready tip showing.
TEST(GarageShopTest, NothingCoversAShopButton) {
    GarageRig g({{"startedBuy", 1}, {"Level", 9}, {"FrontArmor", 1}, {"ActiveFrontPrice", 3}});
    // Without the tip on screen, the overlap check below would pass without testing anything.
    ASSERT_TRUE(g.garage().playTip->activeSelf());
    auto& ui = g.w.world.System<engine::UiSystem>();
    const float width = static_cast<float>(engine::Screen::width());
    // Covers the starting position and the ones after each of the first five presses.
    for (int press = 0; press <= 5; ++press) {
        // Brings the rectangles up to date before they are measured and hit.
        ui.UpdateLayout();
        for (int item = 0; item < ShopCatalogue::kItems; ++item) {
            engine::Entity* button = g.Find(Button(item));
            const engine::Rect r = g.ScreenRect(Button(item));
            EXPECT_FALSE(Overlap(g.ScreenRect(button->FindChild("BuyBackground")), g.ScreenRect("PlayTip")))
                << "the Ready tip covers the price of " << Button(item);
            // Tries a 7 by 7 grid set in 2 pixels from the edges. On a button 200 wide at x 100,
            // the points run from 102 to 298, about 33 apart.
            for (int i = 0; i <= 6; ++i) {
                for (int j = 0; j <= 6; ++j) {
                    const Vector2 p{r.x + 2 + (r.width - 4) * static_cast<float>(i) / 6,
                                    r.y + 2 + (r.height - 4) * static_cast<float>(j) / 6};
                    if (p.x < 0 || p.x >= width) continue;
                    // The hit may be a label or icon inside the button, so the loop below climbs
                    // the parents until it meets the button. Something that covers it leads to
                    // null instead, and the check fails.
                    engine::Entity* hit = ui.Raycast(p);
                    while (hit && hit != button) hit = hit->parent();
                    EXPECT_EQ(hit, button) << Button(item) << " at " << p.x << "," << p.y << " after " << press;
                }
            }
        }
        PressArrow(g, "ArrowRight");
    }
}

// A flick released before (or as) the pull is judged must not leave the part armed.
class Flick : public testing::TestWithParam<int> {};

TEST_P(Flick, AReleasedPullEndsCleanlyAndTheShopTakesTheNextOne) {
    GarageRig g;
    const Vector2 from = g.ScreenOf("ShopButton1");
    g.input().InjectPointerDown(from);
    g.w.Step();
    g.input().InjectPointerMove(from + Vector2(0, 40));
    // The parameter is the number of frames between the upward move and the release.
    g.w.Step(GetParam());
    g.input().InjectPointerUp(from + Vector2(0, 40));
    g.w.StepSeconds(0.8);
    auto* part = g.Find("FrontSaw1")->Get<game::UpgradeFollowFinger>();
    EXPECT_TRUE(g.garage().checkPress);
    EXPECT_FALSE(part->_buttonPressed);
    // A part that isn't pulled out is kept at zero scale.
    EXPECT_EQ(part->transform().localScale(), engine::Vector3(0)) << "at rest";
    // The strip has to take swipes again once the pull has ended.
    EXPECT_TRUE(g.garage()._scrollRect->enabled());

    g.DragOntoCar("ShopButton1", "FrontSaw1");
    EXPECT_EQ(Prefs::GetInt("FrontArmor"), 1);
}

// One early release, then five on consecutive frames, to cover both a release before the pull is
// judged and one as it happens.
INSTANTIATE_TEST_SUITE_P(Garage, Flick, testing::Values(6, 16, 17, 18, 19, 20));

struct ScreenCase {
    int width;
    int height;
};

// A locked item shows no price, nor the energy mark beside it.
TEST(GarageShopTest, OnlyUnlockedItemsShowTheirPriceMarks) {
    GarageRig g({{"Level", 2}});
    for (int item = 0; item < 3; ++item) {
        engine::Entity* button = g.Find(Button(item));
        // At level 2 the first two items are unlocked and the third is still locked.
        const bool unlocked = item < 2;
        EXPECT_EQ(button->FindChild("EnergyLogo")->activeSelf(), unlocked) << Button(item);
        EXPECT_EQ(button->FindChild("BuyBackground")->activeSelf(), unlocked) << Button(item);
    }
}

class PlayTipCase : public testing::TestWithParam<ScreenCase> {};

// The play tip says what PLAY will do and sits over the car, clear of the tabs, the equip row
// and the shop, at every window shape. A saved saw without its connector is not "ready": PLAY
// refuses it.
TEST_P(PlayTipCase, SaysWhatPlayWillDoClearOfTheControls) {
    // Declared ahead of the rigs, so the size is set before they are built and put back after they
    // are gone.
    const ShopScreenSize size(GetParam().width, GetParam().height);
    struct Saved {
        std::vector<std::pair<const char*, int>> keys;
        const char* says;
    };
    // Saw and Con belong together: either one alone makes the tip ask for the other, even with
    // FrontArmor fitted. With neither of them, a fitted FrontArmor is enough to be ready.
    const Saved cases[] = {
        {{{"Saw", 1}}, "Buy a connecter first"},
        {{{"startedBuy", 1}, {"FrontArmor", 1}, {"Con", 1}}, "Buy a saw first"},
        {{{"startedBuy", 1}, {"FrontArmor", 1}, {"ActiveFrontPrice", 3}}, "Ready! Tap PLAY to fight"},
    };
    for (const Saved& c : cases) {
        // A new rig for each case, since the saved values are given at construction.
        GarageRig g(c.keys);
        ASSERT_TRUE(g.garage().playTip->activeSelf());
        EXPECT_EQ(g.Label("PlayTip"), c.says);
        EXPECT_FALSE(g.garage()._dragTip->activeSelf()) << "two tips in one place";
        g.w.world.System<engine::UiSystem>().UpdateLayout();
        const engine::Rect tip = g.ScreenRect("PlayTip");
        for (const char* control : {"PartsTab", "UpgradesTab", "EquipFrontArmor", "EquipSideShield", "EquipGun",
                                    "EquipWheelShield", "ShopStrip", "PlayButton"}) {
            EXPECT_FALSE(Overlap(tip, g.ScreenRect(control))) << c.says << " covers " << control;
        }
    }
    // Fitting the missing part turns the advice into the go-ahead.
    GarageRig g({{"Saw", 1}});
    engine::Prefs::SetInt("Con", 1);
    // One frame is enough: the tip follows the saved values while the garage is open.
    g.w.Step();
    EXPECT_EQ(g.Label("PlayTip"), "Ready! Tap PLAY to fight");
}

INSTANTIATE_TEST_SUITE_P(Garage, PlayTipCase,
                         testing::Values(ScreenCase{1080, 1920}, ScreenCase{1920, 1080}, ScreenCase{1080, 2400},
                                         ScreenCase{720, 1600}),
                         [](const auto& info) {
                             // Gives names such as 1080x1920; GoogleTest allows no punctuation
                             // such as a colon or a dash in them.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

class Reach : public testing::TestWithParam<ScreenCase> {};

// The pulled part rides just above the finger, and each part's place on the car is reached
// by taking the finger there, on the screen.
TEST_P(Reach, ThePartRidesAboveTheFingerAndEveryPlaceIsOnTheScreen) {
    const ShopScreenSize size(GetParam().width, GetParam().height);
    // Enough level and energy for all items to be unlocked and bought one after another in this
    // single run.
    GarageRig g({{"startedBuy", 1}, {"Level", 9}, {"Coin", 60}});
    const Vector2 lift{0, game::UpgradeFollowFinger::LiftPixels()};
    // Nothing of the stage stands between the camera and a part being dragged.
    float stageFront = 1e9f;
    // Takes the nearest front face of the two. A smaller z is closer to the camera, so a dragged
    // part has to stay below this value.
    for (const char* stage : {"Floor", "Turntable"}) {
        stageFront = std::min(stageFront, g.Find(stage)->Get<engine::MeshRenderer>()->bounds().min().z);
    }
    for (int item = 0; item < ShopCatalogue::kItems; ++item) {
        const game::garage::ShopItem& shopItem = ShopCatalogue::Items()[item];
        const std::string part(shopItem.partName);
        // Earlier rounds may have left the strip elsewhere, and a button has to be on the screen
        // to be pulled.
        BringIntoView(g, item);
        // Pull leaves the finger down and returns where it is; the moves and the release below
        // carry on the same gesture.
        Vector2 finger = g.Pull(Button(item), 60);
        ASSERT_FALSE(g.garage().checkPress) << part;
        EXPECT_LT(glm::distance(g.ScreenOfWorld(part), finger + lift), 2.0f) << part;
        EXPECT_LT(g.Find(part)->transform().position().z, stageFront) << part << " is in front of the stage";
        // The ghost marks the part's place on the car. The part rides above the finger by the
        // lift, so the finger has to aim that much lower.
        const Vector2 place = g.ScreenOfWorld("Ghost" + part) - lift;
        EXPECT_GE(place.x, 0) << part;
        EXPECT_LE(place.x, static_cast<float>(engine::Screen::width())) << part;
        const engine::Rect shop = g.ScreenRect("ShopStrip");
        EXPECT_GT(place.y, shop.y + shop.height) << part << ": the finger stays above the shop";
        EXPECT_LE(place.y, static_cast<float>(engine::Screen::height())) << part;
        const Vector2 travel = place - finger;
        for (int i = 1; i <= 10; ++i) {
            // Steps back from the goal instead of adding up from the start: step 1 is a tenth of
            // the way, and step 10 subtracts nothing, so the finger ends exactly on the place.
            finger = place - travel * (static_cast<float>(10 - i) / 10);
            g.input().InjectPointerMove(finger);
            g.w.Step();
            EXPECT_LT(glm::distance(g.ScreenOfWorld(part), finger + lift), 2.0f) << part << " step " << i;
        }
        g.input().InjectPointerUp(finger);
        // The weapon is saved as the snap ends, so the check has to wait for it.
        g.w.StepSeconds(0.8);
        EXPECT_EQ(Prefs::GetInt(std::string(shopItem.weaponName)), 1) << part << " placed";
    }
}

INSTANTIATE_TEST_SUITE_P(Garage, Reach, testing::Values(ScreenCase{1080, 1920}, ScreenCase{720, 1280}),
                         [](const testing::TestParamInfo<ScreenCase>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// The pop-up is shared with the upgrades' "Not Enough Coin".
TEST(GarageShopTest, PlayWithNothingFittedSaysWhatIsMissing) {
    GarageRig g({{"startedBuy", 1}});
    g.Tap(g.ScreenOf("UpgradesTab"));
    g.Tap(g.Find("EnergyOffer")->FindChild("Buy")->Get<engine::RectTransform>()->ScreenPoint());
    // Gives the pop-up another text first, so the last check shows that PLAY writes its own
    // message and isn't reading a leftover.
    EXPECT_EQ(g.Label("WarningText"), "Not Enough Coin");
    g.w.StepSeconds(1.5);
    g.Tap(g.ScreenOf("PartsTab"));
    g.Tap(g.ScreenOf("PlayButton"));
    EXPECT_TRUE(g.garage().warningText->activeSelf());
    EXPECT_EQ(g.Label("WarningText"), "Fit a saw or a gun first");
}

TEST(GarageShopTest, PricesRecolourAsEnergyChangesAndTheFittedItemIsMarked) {
    // Three energy is exactly the first saw's price, so fitting it leaves 0 and taking it off
    // brings back 3.
    GarageRig g({{"startedBuy", 1}, {"Level", 2}, {"Coin", 3}});
    auto price = [&](int item) { return g.Find(Button(item))->Get<game::BuyButton>()->buyBackground->color; };
    auto fitted = [&](int item) {
        // The mark may be null, which counts as not fitted.
        engine::Entity* mark = g.Find(Button(item))->Get<game::BuyButton>()->fittedMark.get();
        return mark && mark->activeSelf();
    };
    EXPECT_EQ(price(1), kGreen);
    EXPECT_FALSE(fitted(0));
    g.DragOntoCar("ShopButton1", "FrontSaw1");
    g.w.Step();
    EXPECT_NE(price(1), kGreen) << "no energy is left for the armour";
    EXPECT_TRUE(fitted(0));
    EXPECT_FALSE(fitted(1));
    g.Tap(g.ScreenOf("EquipFrontArmor"));
    g.w.StepSeconds(0.6);
    EXPECT_EQ(price(1), kGreen) << "the refund pays for it again";
    EXPECT_FALSE(fitted(0));
}

struct SwapTipCase {
    const char* name;
    std::vector<std::pair<const char*, int>> saved;
    bool shown;
};

class SwapTip : public testing::TestWithParam<SwapTipCase> {};

// The tip shows when 100 coins could be swapped and the cheapest unlocked part still to buy
// costs more energy than the player has (after the trade-in of the fitted part of its kind).
TEST_P(SwapTip, ShowsWhenCoinsCouldBuyTheMissingEnergy) {
    // Copied because the test parameter is const and one more key has to be added.
    std::vector<std::pair<const char*, int>> saved = GetParam().saved;
    saved.emplace_back("startedBuy", 1);
    GarageRig g(saved);
    EXPECT_EQ(g.garage()._addGemTip->activeSelf(), GetParam().shown);
}

// The cheapest part costs 3. With 2 energy, 100 coins bring up the tip and 99 don't; with 3 there
// is nothing to make up. In TradeInCounts the fitted saw gives back 3, so 2 + 3 = 5 energy is at
// hand and no tip is due.
INSTANTIATE_TEST_SUITE_P(
    Garage, SwapTip,
    testing::Values(SwapTipCase{"ShortWithCoins", {{"Coin", 2}, {"CollectCoin", 100}}, true},
                    SwapTipCase{"EnoughEnergy", {{"Coin", 3}, {"CollectCoin", 150}}, false},
                    SwapTipCase{"TooFewCoins", {{"Coin", 2}, {"CollectCoin", 99}}, false},
                    SwapTipCase{"FittedItemIsNotForSale",
                                {{"Coin", 0}, {"CollectCoin", 500}, {"FrontArmor", 1}, {"ActiveFrontPrice", 3}}, false},
                    SwapTipCase{"TradeInCounts",
                                {{"Level", 5}, {"Coin", 2}, {"CollectCoin", 500}, {"FrontArmor", 1}, {"ActiveFrontPrice", 3}},
                                false},
                    SwapTipCase{"CheapestOfTheUnlocked", {{"Level", 3}, {"Coin", 2}, {"CollectCoin", 100}}, true}),
    [](const testing::TestParamInfo<SwapTipCase>& info) { return std::string(info.param.name); });

TEST(GarageShopTest, TheSwapTipGoesOnceTheSwapIsDone) {
    GarageRig g({{"startedBuy", 1}, {"Coin", 2}, {"CollectCoin", 100}});
    ASSERT_TRUE(g.garage()._addGemTip->activeSelf());
    g.Tap(g.ScreenOf("AddGem"));
    // The swap turns the 100 coins into one energy, 2 + 1 = 3, which meets the cheapest price and
    // so removes the reason for the tip.
    EXPECT_EQ(Prefs::GetInt("Coin"), 3);
    EXPECT_FALSE(g.garage()._addGemTip->activeSelf());
}

}  // namespace
