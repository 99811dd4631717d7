/*
 * Runs a LaserGun through whole world steps against two standing bots and reads the outcome from
 * the target it holds, the cars' attachedCount and whether the beam entity is active. The fixture
 * builds the scene while it is constructed; a test then changes candidates or game state and calls
 * Start, because the first step already lets the gun choose a target. Burns are noticed as drops
 * in attachedCount between frames.
 */
#include "weapons/LaserGun.h"

#include <gtest/gtest.h>

#include "movement/CarRig.h"
#include "platform/render/LineRenderer.h"
#include "support/TestWorld.h"
#include "weapons/ShootingLaser.h"

using engine::Vector3;
using game::GameState;
using game::LaserGun;
using movement_test::CarRig;
using testing_support::TestWorld;

namespace {

// A laser at the origin on the player's car, range 10, two standing bots in range, and its
// beam display.
struct Laser : testing::Test {
    CarRig player, first, second;
    LaserGun* laser = nullptr;
    engine::Entity* beam = nullptr;
    game::GameManager* manager = nullptr;
    // Must stay the last member: the scene callback runs during its construction and fills the
    // members above. Declared earlier, their own initializers would run afterwards and overwrite
    // the pointers with null.
    TestWorld t{[this](engine::Scene& s) {
        manager = movement_test::AddGameManager(s);
        player = movement_test::AddCar(s, "CarPlayer", {0, 0, -30}, true);
        first = movement_test::AddCar(s, "Bot1", {0, 0, 5});
        second = movement_test::AddCar(s, "Bot2", {5, 0, 0});
        for (const CarRig* c : {&first, &second}) {
            c->agent()->SetEnabled(false);
            c->SetHealth(400);
        }
        engine::Entity* turret = s.CreateEntity("Laser");
        engine::Entity* barrel = s.CreateEntity("Barrel", turret);
        s.CreateEntity("Start", barrel);
        s.CreateEntity("HitPoint", barrel);
        laser = turret->Add<LaserGun>();
        laser->thisParent = player.root;
        laser->distance = 10;
        laser->players = {first.body, second.body};
        beam = s.CreateEntity("Beam");
        beam->Add<engine::LineRenderer>()->SetPositionCount(2);
        // A value of its own, so a later check can tell that the display left this point alone.
        beam->Get<engine::LineRenderer>()->SetPosition(1, {0, 0, 9});
        auto* display = barrel->Add<game::ShootingLaser>();
        display->_parent = turret;
        display->_lineRenderer = beam;
    }};
    void Start() {
        t.Step();
        first.ZeroThreshold();
        second.ZeroThreshold();
    }
};

TEST_F(Laser, BurnsTheLastCandidateEveryQuarterSecond) {
    Start();
    EXPECT_EQ(laser->_target, second.body);
    std::vector<double> burns;
    int last = second.car->attachedCount();
    for (int frame = 0; frame < 70; ++frame) {
        t.Step();
        if (second.car->attachedCount() < last) burns.push_back(t.world.time().time);
        last = second.car->attachedCount();
    }
    ASSERT_GE(burns.size(), 3u);
    // Centre and tolerance together allow 0.25 to about 0.283 s, since the wait can end only on a
    // frame.
    EXPECT_NEAR(burns[0], 0.25 + 1.0 / 60, 1.0 / 60 + 1e-6);
    for (size_t i = 1; i < burns.size(); ++i) {
        EXPECT_GE(burns[i] - burns[i - 1], 0.25 - 1e-6);
        EXPECT_LE(burns[i] - burns[i - 1], 0.25 + 2.0 / 60);
    }
    EXPECT_EQ(second.car->attachedCount(), 400 - 20 * static_cast<int>(burns.size()));
    EXPECT_EQ(first.car->attachedCount(), 400);

    second.car->_dieForUi = true;
    t.Step();
    EXPECT_EQ(laser->_target, first.body) << "switches in the same frame";
}

TEST_F(Laser, ATargetLeavingDuringTheWaitIsNotHit) {
    laser->players = {first.body};
    Start();
    t.StepSeconds(0.1);
    first.body->transform().SetPosition({0, 0, 20});
    // Together 0.4 s outlasts the 0.25 s wait, so an unchanged count cannot be a burn still to
    // come.
    t.StepSeconds(0.3);
    EXPECT_EQ(first.car->attachedCount(), 400);
    EXPECT_TRUE(laser->shootCond);
}

TEST_F(Laser, OutsidePlayNeitherAimsNorBurnsButTheBeamShows) {
    manager->gameState = GameState::Pause;
    Start();
    t.StepSeconds(1);
    EXPECT_EQ(laser->transform().rotation(), engine::Quaternion(1, 0, 0, 0));
    EXPECT_EQ(second.car->attachedCount(), 400);
    EXPECT_TRUE(beam->activeSelf()) << "the beam shows while there is a target, in every state";
    auto* line = beam->Get<engine::LineRenderer>();
    EXPECT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->GetPosition(1), Vector3(0, 0, 9)) << "the second point is the template's";

    // With the list empty and both cars marked dead, there is neither a candidate to take nor a
    // target to keep.
    laser->players.clear();
    second.car->_dieForUi = true;
    first.car->_dieForUi = true;
    t.Step();
    EXPECT_FALSE(beam->activeSelf());
}

}  // namespace
