#include <gtest/gtest.h>

#include "combat/DetailLedger.h"
#include "combat/SmallCar.h"
#include "support/TestWorld.h"

using namespace combat_test;

namespace {

std::string NameOf(const engine::Ref<engine::Entity>& e) { return e ? e->name() : "(none)"; }

// Knocking off pairs each detail with its slot by name, whatever their list positions; a
// detail without a slot gets an empty one; handing back restores the pair at the end.
TEST(DetailLedger, KnockOffAndHandBackKeepDetailsAndSlotsPaired) {
    SmallCar car;
    testing_support::TestWorld t([&](engine::Scene& s) { car = BuildSmallCar(s, "Bot", 5, false); });
    t.Step();
    game::ParentCalculater& pc = *car.car;
    engine::Entity* d3 = pc._mainList[3].get();
    engine::Entity* d1 = pc._mainList[1].get();
    pc._positionList.erase(pc._positionList.begin() + 1);  // detail 1 has lost its slot
    pc._positionList.emplace_back(t.scene().CreateEntity("Cube.001-spare"));

    game::DetailLedger ledger = pc.Ledger();
    EXPECT_EQ(ledger.PositionOf(*d3), 3);
    EXPECT_EQ(ledger.SlotOf(*d3), 2);
    ledger.KnockOff(*d3);
    ledger.KnockOff(*d1);
    EXPECT_EQ(ledger.PositionOf(*d3), -1);
    EXPECT_EQ(pc.attachedCount(), 3);
    ASSERT_EQ(pc._removedPositionList.size(), 2u);
    EXPECT_EQ(NameOf(pc._removedPositionList[0]), "Cube.003");
    EXPECT_EQ(NameOf(pc._removedPositionList[1]), "(none)");
    EXPECT_EQ(pc._positionList.size(), 4u);

    ASSERT_TRUE(ledger.AnyKnockedOff());
    EXPECT_EQ(ledger.FirstKnockedOff().get(), d3);
    ledger.HandBackFirst();
    EXPECT_EQ(pc._mainList.back().get(), d3);
    EXPECT_EQ(NameOf(pc._positionList.back()), "Cube.003");
    EXPECT_EQ(pc._removedObjectList.size(), pc._removedPositionList.size());
    EXPECT_EQ(ledger.SlotOf(*d3), 4) << "found again at its new place";
}

#ifdef BLOCKWRECK_DEBUG_CHECKS
// Debug builds stop at the first list change that loses a living car's detail.
TEST(DetailLedgerDeathTest, ADetailInNeitherListStopsADebugBuild) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            SmallCar car;
            testing_support::TestWorld t([&](engine::Scene& s) { car = BuildSmallCar(s, "Bot", 4, false); });
            t.Step();
            car.car->_mainList.pop_back();
            car.car->Ledger().KnockOff(*car.car->_mainList.back());
        },
        "attached and knocked off");
}
#endif

}  // namespace
