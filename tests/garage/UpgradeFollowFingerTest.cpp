/*
 * Checks what happens when a dragged part is let go: whether it goes onto the car, what it costs
 * and which keys it writes. The Drop cases arm a part directly, press where it lies on its ghost
 * and lift, then compare the energy left. Another test takes the whole way from the shop button by
 * finger, and one lifts with nothing armed. The last test isolates the distance check that colours
 * the outline, using two entities in a bare world.
 */
#include "garage/UpgradeFollowFinger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "garage/CheckDistance.h"
#include "garage/GarageRig.h"
#include "platform/render/Camera.h"
#include "platform/render/Outline.h"
#include "support/TestWorld.h"

namespace {

using engine::Prefs;
using garage_test::GarageRig;

struct DropCase {
    const char* name;
    std::vector<std::pair<const char*, int>> saved;
    // UpgradeButtonEvent drag member number.
    int member;
    bool placed;
    int energyAfter;
};

class Drop : public testing::TestWithParam<DropCase> {};

// The finger holds the part on its ghost and is lifted: the probe colours the outline green.
TEST_P(Drop, OnItsPlaceChargesThePriceLessTheTradeIn) {
    const DropCase& c = GetParam();
    std::vector<std::pair<const char*, int>> saved = c.saved;
    // Level 10 unlocks every shop item, so a lock cannot be the reason for a refused case.
    saved.emplace_back("Level", 10);
    GarageRig g(saved);
    game::UpgradeButtonEvent& garage = g.garage();
    garage.Drag(c.member);
    // The drag number picks the set: 1 is the first front saw, 5 the second and any other the gun.
    // Within a set, entry 0 is the part and entry 1 its ghost.
    const auto& set = c.member == 1 ? garage.frontArmor : c.member == 5 ? garage.frontArmorV2 : garage.gun;
    ASSERT_FALSE(garage.checkPress);
    const engine::Vector3 ghost = engine::Camera::main()->WorldToScreenPoint(set[1]->transform().position());
    // The part is held LiftPixels above the finger, so the finger has to press that far below the
    // ghost for the part to lie on it.
    const engine::Vector2 at{ghost.x, ghost.y - game::UpgradeFollowFinger::LiftPixels()};
    g.input().InjectPointerDown(at);
    // This frame lets the press be handled and the distance judged before the lift arrives.
    g.w.Step();
    g.input().InjectPointerUp(at);
    g.w.StepSeconds(0.7);
    auto* part = set[0]->Get<game::UpgradeFollowFinger>();
    EXPECT_EQ(Prefs::GetInt("Coin"), c.energyAfter);
    EXPECT_EQ(Prefs::GetInt(part->weaponName), c.placed ? 1 : 0);
    if (c.placed) {
        EXPECT_EQ(Prefs::GetInt(part->_activePrice), part->price);
        EXPECT_FALSE(set[1]->activeSelf()) << "the ghost goes once the part is on";
    }
    EXPECT_TRUE(garage.checkPress);
}

// Energy after a drop is what was held, plus the price paid for the old part, less the new price:
// 3 - 3 = 0, then 2 + 3 - 5 = 0, then 1 + 5 - 3 = 3. In the last case 1 energy does not cover the
// gun, so nothing is charged.
INSTANTIATE_TEST_SUITE_P(
    Garage, Drop,
    testing::Values(DropCase{"ExactlyEnough", {{"startedBuy", 1}, {"Coin", 3}}, 1, true, 0},
                    DropCase{"TradeInCoversTheRest", {{"startedBuy", 1}, {"Coin", 2}, {"FrontArmor", 1}, {"ActiveFrontPrice", 3}}, 5,
                             true, 0},
                    DropCase{"CheaperOverDearerGivesEnergyBack",
                             {{"startedBuy", 1}, {"Coin", 1}, {"FrontArmor", 2}, {"ActiveFrontPrice", 5}}, 1, true, 3},
                    DropCase{"TooLittle", {{"startedBuy", 1}, {"Coin", 1}}, 3, false, 1}),
    [](const testing::TestParamInfo<DropCase>& info) { return std::string(info.param.name); });

TEST(UpgradeFollowFingerTest, APlacementWritesTheKindLevelAndTheFirstBuy) {
    // With no keys saved this is a first visit, which starts with 5 energy and so can pay the 3
    // for this saw. The startedBuy read below was therefore written by the placement.
    GarageRig g;
    g.DragOntoCar("ShopButton1", "FrontSaw1");
    EXPECT_EQ(Prefs::GetInt("FrontArmor"), 1);
    EXPECT_EQ(Prefs::GetInt("startedBuy"), 1);
    EXPECT_EQ(Prefs::GetInt("Saw"), 0) << "only a part keyed \"Saw\" writes it";
}

TEST(UpgradeFollowFingerTest, ALiftWithNoPartArmedChangesNothing) {
    GarageRig g({{"startedBuy", 1}, {"Coin", 5}});
    g.Tap({270, 700});
    EXPECT_EQ(Prefs::GetInt("Coin"), 5);
    EXPECT_EQ(Prefs::GetInt("FrontArmor"), 0);
    EXPECT_TRUE(g.garage().checkPress);
}

TEST(CheckDistanceTest, GreenOnlyStrictlyInsideTheRadius) {
    engine::Entity* probe = nullptr;
    engine::Entity* target = nullptr;
    testing_support::TestWorld t([&](engine::Scene& s) {
        target = s.CreateEntity("Target");
        target->Add<engine::Outline>();
        probe = s.CreateEntity("Probe");
        auto* check = probe->Add<game::CheckDistance>();
        check->_checkTarget = target;
        check->_outlineObject = target;
    });
    // The probe stays put while the target moves along x. Exactly 0.6 is still red and 0.59 turns
    // green. The final 3.0 shows that the outline goes back to red once the target has left.
    for (const auto& [x, green] : {std::pair{0.6f, false}, std::pair{0.59f, true}, std::pair{3.0f, false}}) {
        target->transform().SetPosition({x, 0, 0});
        t.Step();
        const engine::Color expected = green ? engine::Color{0, 1, 0, 1} : engine::Color{1, 0, 0, 1};
        EXPECT_EQ(target->Get<engine::Outline>()->outlineColor(), expected) << x;
    }
}

}  // namespace
