/*
 * Checks what a car's ParentCalculater works out in its first frame: the health offset and lowest
 * count from the saved level or purchases, and which guns a bot gets. Each case builds a small
 * car, writes the preference once the world exists and then takes one step, since the values are
 * read in that step. The last test calls ListSorting directly on lists it fills by hand.
 */
#include <gtest/gtest.h>

#include <climits>

#include "combat/PrefsScope.h"
#include "combat/SmallCar.h"
#include "support/TestWorld.h"

using namespace combat_test;
using game::ParentCalculater;

namespace {

struct OffsetCase {
    bool player;
    int value;  // "Level" for a bot, "BoughtHealth" for the player
    int fakeMinusHealth;
    int minCount;
};

// The expected numbers fit straight lines. A bot gets 200 - 20 * level and 350 - 20 * level, so
// level 1 gives 180 and 330. The player gets 350 - 50 * bought and 450 - 50 * bought, so 7 gives 0
// and 100. Results too large for an int stop at its limits.
class SetUpOffsets : public testing::TestWithParam<OffsetCase> {};

TEST_P(SetUpOffsets, FollowLevelAndPurchases) {
    const OffsetCase c = GetParam();
    SmallCar car;
    testing_support::TestWorld t([&](engine::Scene& s) {
        car = BuildSmallCar(s, c.player ? "Car" : "Bot", 6, c.player);
        // Marker values that show whether set-up wrote the fields. For the player they survive
        // from 8 purchases up, where the formula would have given -50 and 50.
        car.car->fakeMinusHealth = -1;
        car.car->_minCount = -2;
    });
    // Declared after the world, so it is destroyed first and deletes its keys while the store
    // still exists.
    PrefsScope prefs{{c.player ? "BoughtHealth" : "Level", c.value}};
    t.Step();
    EXPECT_EQ(car.car->fakeMinusHealth, c.fakeMinusHealth);
    EXPECT_EQ(car.car->_minCount, c.minCount);
    EXPECT_EQ(car.car->_detailCount, 6);
    EXPECT_EQ(car.car->_positionList.size(), 6u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SetUpOffsets,
    testing::Values(OffsetCase{false, 1, 180, 330}, OffsetCase{false, 10, 0, 150}, OffsetCase{false, 0, 200, 350},
                    OffsetCase{false, INT_MAX, INT_MIN, INT_MIN}, OffsetCase{false, INT_MIN, INT_MAX, INT_MAX},
                    OffsetCase{true, 0, 350, 450}, OffsetCase{true, 7, 0, 100}, OffsetCase{true, 8, -1, -2},
                    OffsetCase{true, INT_MAX, -1, -2}, OffsetCase{true, -3, 500, 600},
                    OffsetCase{true, INT_MIN, INT_MAX, INT_MAX}));

struct DrawCase {
    int level;
    // An inclusive range, because the number of guns isn't fixed by the level: at level 3 one or
    // two of the eight may be on.
    int minActive;
    int maxActive;
    bool connector;
};

class WeaponDraw : public testing::TestWithParam<DrawCase> {};

TEST_P(WeaponDraw, ActivatesByLevelAndStopsWhenNoIndexIsLeft) {
    const DrawCase c = GetParam();
    SmallCar car;
    std::vector<engine::Entity*> weapons;
    engine::Entity* connector = nullptr;
    testing_support::TestWorld t([&](engine::Scene& s) {
        car = BuildSmallCar(s, "Bot", 4, false);
        for (int i = 0; i < 8; ++i) {
            weapons.push_back(s.CreateEntity("Gun", car.body));
            // Guns and connector start inactive, so whatever is active after the step was switched
            // on by set-up.
            weapons.back()->SetActive(false);
            car.car->weapons.emplace_back(weapons.back());
        }
        connector = s.CreateEntity("Connecter", car.body);
        connector->SetActive(false);
        car.car->connecterSaw = connector;
    });
    PrefsScope prefs{{"Level", c.level}};
    t.Step();
    int active = 0;
    for (auto* w : weapons) active += w->activeSelf();
    EXPECT_GE(active, c.minActive);
    EXPECT_LE(active, c.maxActive);
    EXPECT_EQ(connector->activeSelf(), c.connector);
    EXPECT_EQ(car.car->_detailCount, 4);
}

INSTANTIATE_TEST_SUITE_P(Cases, WeaponDraw,
                         testing::Values(DrawCase{1, 1, 1, false}, DrawCase{0, 1, 1, false}, DrawCase{-50, 1, 1, false},
                                         DrawCase{3, 1, 2, true}, DrawCase{10, 1, 8, true},
                                         DrawCase{INT_MAX, 8, 8, true}));

// No guns are added here, yet the list of indexes must still be used up at the highest level.
TEST(WeaponDraw, HugeLevelDrawsEveryIndexAndEmptiesTheList) {
    SmallCar car;
    testing_support::TestWorld t([&](engine::Scene& s) { car = BuildSmallCar(s, "Bot", 2, false); });
    PrefsScope prefs{{"Level", INT_MAX}};
    t.Step();
    EXPECT_TRUE(car.car->weaponIndex.empty());
}

// With two entries the object list keeps its reversed order while the position list is sorted;
// with three the object list is sorted by name as well.
TEST(ListSorting, SortsTheDetailListOnlyFromThreeEntries) {
    SmallCar car;
    testing_support::TestWorld t([&](engine::Scene& s) { car = BuildSmallCar(s, "Bot", 4, false); });
    t.Step();
    auto* pc = car.car;
    auto byName = [](const std::vector<engine::Ref<engine::Entity>>& list) {
        std::vector<std::string> names;
        for (auto& r : list) names.push_back(r->name());
        return names;
    };
    pc->_removedObjectList = {pc->_mainList[1], pc->_mainList[0]};
    pc->_removedPositionList = {pc->_positionList[1], pc->_positionList[0]};
    pc->ListSorting();
    EXPECT_EQ(byName(pc->_removedObjectList), (std::vector<std::string>{"Cube.001", "Cube.000"}));
    EXPECT_EQ(byName(pc->_removedPositionList), (std::vector<std::string>{"Cube.000", "Cube.001"}));
    pc->_removedObjectList = {pc->_mainList[2], pc->_mainList[1], pc->_mainList[0]};
    pc->ListSorting();
    EXPECT_EQ(byName(pc->_removedObjectList), (std::vector<std::string>{"Cube.000", "Cube.001", "Cube.002"}));
}

}  // namespace
