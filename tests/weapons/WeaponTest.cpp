/*
 * Hands car frames straight to a Weapon's OnTriggerContact, without moving the saw into them, and
 * steps the world to follow what comes after: the victim is stopped at once, a bot may be shoved
 * along x, and about a second later it recovers. The tests take one step before the first contact,
 * and the log entry "Back" marks the end of that second.
 */
#include "weapons/Weapon.h"

#include <gtest/gtest.h>

#include "movement/CarRig.h"
#include "platform/core/Log.h"
#include "platform/physics/CarController.h"
#include "support/TestWorld.h"

using engine::Vector3;
using game::GameState;
using game::Weapon;
using movement_test::CarRig;
using testing_support::TestWorld;

namespace {

// Slightly more than the 0.02 s physics step, so one world step of this length covers one physics
// step and rounding cannot leave it short.
constexpr float kPhysicsStepAndABit = 0.021f;

// An attacking bot at the origin with a saw, a victim bot at (5, 0, 0) on a floor and the
// player's car at (0, 0, 8).
struct SawRig {
    CarRig attacker, victim, player;
    Weapon* saw = nullptr;
    engine::CarController* playerCar = nullptr;
    game::GameManager* manager = nullptr;
    engine::Entity* sawHolder = nullptr;
    // Declared last because building the scene assigns the members above, whose own initializers
    // must have run by then.
    TestWorld t{[this](engine::Scene& s) {
        movement_test::AddFloor(s);
        manager = movement_test::AddGameManager(s);
        attacker = movement_test::AddCar(s, "Bot0", {0, 0, 0});
        victim = movement_test::AddCar(s, "Bot1", {5, 0, 0});
        player = movement_test::AddCar(s, "CarPlayer", {0, 0, 8}, true);
        playerCar = player.root->Add<engine::CarController>();
        // Healthy enough that a melee hit is not fatal.
        victim.SetHealth(400);
        player.SetHealth(600);
        attacker.agent()->SetEnabled(false);
        sawHolder = s.CreateEntity("SawHolder", attacker.body);
        saw = s.CreateEntity("Saw", sawHolder)->Add<Weapon>();
        saw->_thisParent = attacker.root;
    }};

    void Touch(const CarRig& c) { saw->OnTriggerContact(c.frame()); }
    float VelocityX(const CarRig& c) { return c.body->Get<engine::PhysicsBody>()->velocity().x; }
};

// The rig is separate from the fixture so that a test can also build a fresh one for each case in
// a loop.
struct Saw : testing::Test, SawRig {};

TEST_F(Saw, ContactCountsOnlyInPlayFromALiveCarOnACarFrameWithAZone) {
    t.Step();
    // One condition is broken at a time and then restored, so each refusal has a single cause. The
    // final Touch, with everything in place, shows that the setup itself does not prevent a
    // contact.
    manager->gameState = GameState::Pause;
    Touch(victim);
    EXPECT_FALSE(saw->forced) << "outside Play";
    manager->gameState = GameState::Play;

    attacker.car->_dieForUi = true;
    Touch(victim);
    EXPECT_FALSE(saw->forced) << "own car dead";
    attacker.car->_dieForUi = false;

    victim.zone->SetTag("Untagged");
    Touch(victim);
    EXPECT_FALSE(saw->forced) << "not a car frame";
    victim.zone->SetTag("CarFrame");

    engine::Entity* bare = t.scene().CreateEntity("BareFrame");
    bare->SetTag("CarFrame");
    saw->OnTriggerContact(*bare->Add<engine::BoxCollider>());
    EXPECT_FALSE(saw->forced) << "a car frame without a detection zone";

    EXPECT_TRUE(victim.agent()->enabled());
    Touch(victim);
    EXPECT_TRUE(saw->forced);
    EXPECT_FALSE(victim.agent()->enabled()) << "the victim is stopped";
}

TEST_F(Saw, OneContactPerSecond) {
    engine::LogCapture log;
    t.Step();
    Touch(victim);
    t.StepSeconds(0.5);
    Touch(victim);
    t.StepSeconds(0.55);
    // The touch at 0.5 s must not restart the wait: had it done so, forced would hold until 1.5 s,
    // past the 1.05 s reached here.
    EXPECT_FALSE(saw->forced);
    EXPECT_EQ(log.Count("Back"), 1);
    Touch(victim);
    EXPECT_TRUE(saw->forced) << "a second later it counts again";
    t.StepSeconds(1.05);
    EXPECT_EQ(log.Count("Back"), 2);
}

TEST(SawShove, AlongWorldXByItsStrength) {
    struct Case {
        const char* saw;
        const char* holder;
        Vector3 victimAt;
        float velocityX;
    };
    // Acceleration for one 0.02 s step: 400 -> 8 units per second, 100 -> 2.
    for (const Case c : {Case{"Saw", "SawHolder", {5, 0, 0}, 8}, Case{"Cylinder", "Connector", {5, 0, 0}, 2},
                         Case{"Cylinder", "Holder", {-5, 0, 0}, -8}, Case{"Saw", "SawHolder", {0, 0, 5}, 0}}) {
        SCOPED_TRACE(testing::Message() << c.saw << " under " << c.holder);
        SawRig rig;
        // Both names are set before the first step, after which damagecount is checked. Of these
        // cases, only Cylinder under Connector gives 100.
        rig.saw->entity().SetName(c.saw);
        rig.sawHolder->SetName(c.holder);
        rig.victim.body->transform().SetPosition(c.victimAt);
        rig.t.Step(1, kPhysicsStepAndABit);
        // The case with speed 0 still has strength 400, so it is the victim's place at x = 0 that
        // yields no shove.
        EXPECT_EQ(rig.saw->damagecount, c.velocityX == 2 ? 100 : 400);
        rig.Touch(rig.victim);
        rig.t.Step(1, kPhysicsStepAndABit);
        EXPECT_NEAR(rig.VelocityX(rig.victim), c.velocityX, 1e-3);
        EXPECT_FALSE(rig.victim.agent()->enabled()) << "stopped, shoved or not";
    }
}

TEST_F(Saw, StunnedBotResumesAtSpeedFourAfterASecond) {
    t.Step();
    Touch(victim);
    EXPECT_EQ(victim.agent()->speed, 0);
    t.StepSeconds(1.05);
    EXPECT_TRUE(victim.agent()->enabled());
    EXPECT_FALSE(victim.agent()->isStopped);
    EXPECT_EQ(victim.agent()->speed, Weapon::kResumeSpeed);
    EXPECT_FALSE(victim.movement()->navCheck);
}

TEST_F(Saw, BotKnockedOffTheMeshResumesOnceBackOnIt) {
    t.Step();
    Touch(victim);
    victim.body->transform().SetPosition({100, 0, 0});
    t.StepSeconds(1.05);
    EXPECT_TRUE(victim.agent()->enabled());
    EXPECT_FALSE(victim.agent()->isOnNavMesh());
    EXPECT_TRUE(victim.movement()->navCheck);
    // Enabled again but held at speed 0: navCheck stays set until the agent is back on the mesh.
    EXPECT_EQ(victim.agent()->speed, 0);
    t.StepSeconds(0.5);
    EXPECT_TRUE(victim.movement()->navCheck) << "still off the mesh";

    victim.body->transform().SetPosition({5, 0, 0});
    t.Step();
    EXPECT_FALSE(victim.movement()->navCheck);
    EXPECT_FALSE(victim.agent()->isStopped);
    EXPECT_EQ(victim.agent()->speed, Weapon::kResumeSpeed);
}

TEST_F(Saw, PlayerVictimLosesItsMotorForASecond) {
    t.Step();
    // A nonzero value makes both the drop and the return visible.
    playerCar->motor = 1;
    Touch(player);
    EXPECT_EQ(playerCar->motor, 0);
    t.StepSeconds(1.05);
    EXPECT_EQ(playerCar->motor, 1);
}

}  // namespace
