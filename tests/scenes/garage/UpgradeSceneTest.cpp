/*
 * Plays the upgrade garage through drags and taps, then checks the result in two places: the saved
 * keys and what the scene shows. The rig builds the garage from the keys it is given; without them
 * the player starts with 5 coins, shown as energy. The tests step the world by hand between
 * gestures, so a timed effect is looked at after a wait long enough for it.
 */
#include <gtest/gtest.h>

#include "garage/GarageRig.h"
#include "garage/MainCarmanager.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/LoadingScreen.h"

namespace {

using engine::Prefs;
using garage_test::GarageRig;

// A null entity or one without a mesh renderer counts as not shown, so a failed lookup gives false
// instead of a crash.
bool Shown(engine::Entity* e) {
    auto* renderer = e ? e->Get<engine::MeshRenderer>() : nullptr;
    return e && e->activeInHierarchy() && renderer && renderer->enabled();
}

// A first visit, played with the finger: the saw is pulled from the shop onto the car, paid
// for, shown on the garage car, and carried by the player's car into the next arena.
TEST(UpgradeSceneTest, ASawPulledOntoTheCarIsPaidForSavedAndCarriedIntoTheArena) {
    GarageRig g;
    EXPECT_EQ(g.Label("Energy"), "5/5");
    EXPECT_EQ(g.Find("EnergyRow")->childCount(), 5);
    EXPECT_FALSE(Shown(g.Find("GarageCar")->FindChild("Saw")));

    g.DragOntoCar("ShopButton1", "FrontSaw1");
    EXPECT_EQ(Prefs::GetInt("FrontArmor"), 1);
    EXPECT_EQ(Prefs::GetInt("ActiveFrontPrice"), 3);
    EXPECT_EQ(Prefs::GetInt("saw1"), 1);
    EXPECT_EQ(Prefs::GetInt("startedBuy"), 1);
    // The saw costs 3 of the 5 starting coins, so 2 remain; the label is read after one more frame
    // and then says 2/5.
    EXPECT_EQ(Prefs::GetInt("Coin"), 2);
    EXPECT_TRUE(g.garage().checkPress);
    g.w.Step();
    EXPECT_TRUE(Shown(g.Find("GarageCar")->FindChild("Saw")));
    EXPECT_EQ(g.Label("Energy"), "2/5");

    g.Tap(g.ScreenOf("PlayButton"));
    EXPECT_TRUE(g.Find("LoadingCanvas")->activeSelf());
    g.w.StepSeconds(game::LoadingScreen::kFillDuration + 0.5);
    ASSERT_EQ(g.w.scene().name(), "Arena");
    auto* assembly = g.w.scene().Find("Car")->Get<game::MainCarmanager>();
    ASSERT_NE(assembly, nullptr);
    EXPECT_TRUE(assembly->frontArmors[0]->activeInHierarchy());
    EXPECT_FALSE(assembly->frontArmors[1]->activeInHierarchy());
    EXPECT_FALSE(assembly->Gun[0]->activeInHierarchy());
    EXPECT_FALSE(assembly->_range->activeInHierarchy());
}

TEST(UpgradeSceneTest, APartDroppedOffItsPlaceFliesBackAndNothingIsCharged) {
    GarageRig g;
    g.DragOntoCar("ShopButton1", "FrontSaw1", {0, -150});
    EXPECT_EQ(Prefs::GetInt("FrontArmor"), 0);
    EXPECT_EQ(Prefs::GetInt("Coin"), 5);
    EXPECT_TRUE(g.garage().checkPress);
    EXPECT_EQ(g.Find("FrontSaw1")->transform().localScale(), engine::Vector3(0)) << "back at rest, shrunk away";
}

TEST(UpgradeSceneTest, TooLittleEnergyRefusesThePartOnItsPlace) {
    // The single coin must still be there at the end: a refusal neither charges nor saves the
    // part.
    GarageRig g({{"startedBuy", 1}, {"Coin", 1}, {"Level", 3}});
    g.DragOntoCar("ShopButton3", "GunTurret1");
    EXPECT_EQ(Prefs::GetInt("Gun"), 0);
    EXPECT_EQ(Prefs::GetInt("Coin"), 1);
    EXPECT_EQ(Prefs::GetInt("gun1"), 0);
    EXPECT_EQ(g.Label("WarningText"), "Not Enough Energy");
}

TEST(UpgradeSceneTest, PlayWithoutAPartWarnsAndStaysInTheGarage) {
    GarageRig g;
    engine::Entity* warning = g.garage().warningText.get();
    g.Tap(g.ScreenOf("PlayButton"));
    EXPECT_TRUE(warning->activeSelf());
    // The same wait reaches the arena in the first test, so a load started here by mistake would
    // show up in the scene name.
    g.w.StepSeconds(game::LoadingScreen::kFillDuration + 0.5);
    EXPECT_EQ(g.w.scene().name(), "Upgrade");
    EXPECT_FALSE(warning->activeSelf()) << "hidden 1.2 s later";
}

}  // namespace
