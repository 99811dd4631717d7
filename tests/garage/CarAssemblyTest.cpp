/*
 * Checks that the garage car and the arena car wear the parts named by the saved levels, where
 * level n stands for entry n - 1 of a part list. The garage car comes from the full GarageRig
 * scene and follows Prefs while running, so its test changes keys and steps one frame. The arena
 * car is assembled by hand from plain entities in a new world for each case. Levels outside a list
 * are tried on both.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "garage/CarManager.h"
#include "garage/GarageRig.h"
#include "garage/MainCarmanager.h"
#include "platform/render/MeshRenderer.h"
#include "support/TestWorld.h"

namespace {

using engine::Entity;
using engine::Prefs;
using garage_test::GarageRig;

// A null entity or one without a renderer counts as off, so a missing child shows up as a failed
// expectation instead of a crash.
bool RendererOn(const Entity* e) {
    auto* r = e ? e->Get<engine::MeshRenderer>() : nullptr;
    return r && r->enabled();
}

TEST(CarManagerTest, TheGarageCarShowsExactlyTheSavedLevels) {
    GarageRig g({{"startedBuy", 1}, {"FrontArmor", 2}, {"WheelShield", 1}});
    auto* car = g.Find("GarageCar")->Get<game::CarManager>();
    // Level 2 is index 1. An active entity alone would not prove that the part can be seen, so its
    // own renderer and its first child's are checked as well.
    EXPECT_TRUE(car->frontArmors[1]->activeSelf());
    EXPECT_TRUE(RendererOn(car->frontArmors[1].get()));
    EXPECT_TRUE(RendererOn(car->frontArmors[1]->child(0)));
    EXPECT_FALSE(car->frontArmors[0]->activeSelf());
    EXPECT_TRUE(car->wheels[0]->activeSelf());
    EXPECT_TRUE(RendererOn(car->wheels[0]->child(0)));
    for (const auto* list : {&car->gun, &car->sideArmors}) {
        for (const auto& part : *list) EXPECT_FALSE(part->activeSelf());
    }
    // The key changes while the car is already on show, and one frame has to be enough to take the
    // wheels off.
    Prefs::SetInt("WheelShield", 0);
    g.w.Step();
    for (const auto& part : car->wheels) EXPECT_FALSE(part->activeSelf());
    Prefs::SetInt("FrontArmor", 7);
    g.w.Step();
    EXPECT_TRUE(car->frontArmors[1]->activeSelf()) << "a level beyond the list shows nothing new";
}

TEST(CarManagerTest, ASecondInstanceRemovesItsOwnEntity) {
    GarageRig g;
    Entity* second = g.w.scene().CreateEntity("SecondCar");
    second->Add<game::CarManager>();
    g.w.Step(2);
    // The duplicate takes its whole entity with it, not just its component, while Instance() still
    // returns a car.
    EXPECT_EQ(g.Find("SecondCar"), nullptr);
    EXPECT_NE(game::CarManager::Instance(), nullptr);
}

struct ArenaCase {
    int front, gun;
    // Every entry starts active but the level-2 saw; only the named entry (or, for none, the
    // level-1 entry) is switched.
    std::array<bool, 3> fronts;
    std::array<bool, 2> guns;
    bool range;
};

TEST(MainCarmanagerTest, TheArenaCarWearsTheSavedLevels) {
    // In the first case level 0 switches off entry 0 of both lists. In the second, front 3 and gun
    // 2 name entries that are already on, so nothing goes dark and the range is shown. In the
    // third, 4 and -3 lie outside the lists and act like 0.
    const std::array<ArenaCase, 3> cases = {{
        {0, 0, {false, false, true}, {false, true}, false},
        {3, 2, {true, false, true}, {true, true}, true},
        {4, -3, {false, false, true}, {false, true}, false},
    }};
    for (const ArenaCase& c : cases) {
        // Declared inside the loop so that no pointer outlives the world of its own case.
        std::vector<Entity*> fronts, guns;
        Entity* range = nullptr;
        testing_support::TestWorld t([&](engine::Scene& s) {
            // The levels are written before the component is added, so they are in place whenever
            // it first reads them.
            Prefs::SetInt("FrontArmor", c.front);
            Prefs::SetInt("Gun", c.gun);
            Entity* car = s.CreateEntity("Car");
            auto* assembly = car->Add<game::MainCarmanager>();
            for (int i = 0; i < 3; ++i) fronts.push_back(s.CreateEntity("Saw", car));
            for (int i = 0; i < 2; ++i) guns.push_back(s.CreateEntity("Gun", car));
            range = s.CreateEntity("Range", car);
            for (Entity* e : fronts) assembly->frontArmors.emplace_back(e);
            for (Entity* e : guns) assembly->Gun.emplace_back(e);
            assembly->_range = range;
            fronts[1]->SetActive(false);
        });
        t.Step();
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(fronts[i]->activeSelf(), c.fronts[i]) << c.front << " front " << i;
        for (size_t i = 0; i < 2; ++i) EXPECT_EQ(guns[i]->activeSelf(), c.guns[i]) << c.gun << " gun " << i;
        EXPECT_EQ(range->activeSelf(), c.range) << c.gun;
    }
}

}  // namespace
