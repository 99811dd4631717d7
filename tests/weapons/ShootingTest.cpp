/*
 * Steps a Shooting gun facing two bots in line and checks whom it targets, when it fires and what
 * its shots strike. Shots are read from the log, where messages starting with "Hit at: " mark the
 * moment of firing, while the later drop in attachedCount marks the damage. The scene is built
 * with the fixture, and Start makes the first step, in which the gun already picks a target.
 */
#include "weapons/Shooting.h"

#include <gtest/gtest.h>

#include "movement/CarRig.h"
#include "platform/core/Log.h"
#include "weapons/BulletBeh.h"
#include "support/TestWorld.h"

using engine::Vector3;
using game::GameState;
using game::Shooting;
using movement_test::CarRig;
using testing_support::TestWorld;

namespace {

int CountStartingWith(const engine::LogCapture& log, std::string_view prefix) {
    int n = 0;
    // The coordinates that follow the prefix vary, so whole messages cannot be compared. Searching
    // backwards from position 0 can match only at the start.
    for (const engine::LogEntry& e : log.Entries()) n += e.message.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
}

// A gun at the origin carried by the player's car (parked far behind), range 10, with two
// standing bots as candidates.
struct Gun : testing::Test {
    CarRig player, near, far;
    Shooting* gun = nullptr;
    game::GameManager* manager = nullptr;
    TestWorld t{[this](engine::Scene& s) {
        manager = movement_test::AddGameManager(s);
        player = movement_test::AddCar(s, "CarPlayer", {0, 0, -30}, true);
        near = movement_test::AddCar(s, "Bot1", {0, 0, 5});
        far = movement_test::AddCar(s, "Bot2", {0, 0, 8});
        for (const CarRig* c : {&near, &far}) {
            c->agent()->SetEnabled(false);
            // With side 2, the near bot's front face lies at z = 5 - 1 = 4.
            c->frame().SetSize({2, 2, 2});
            c->SetHealth(400);
        }
        engine::Entity* bullet = s.CreateTemplate("Bullet");
        bullet->Add<game::BulletBeh>();
        bullet->Add<engine::PhysicsBody>()->SetUseGravity(false);
        engine::Entity* turret = s.CreateEntity("Gun");
        gun = turret->Add<Shooting>();
        gun->shootPoint = s.CreateEntity("Muzzle", turret);
        gun->_bullet = bullet;
        gun->thisParent = player.root;
        gun->distance = 10;
        gun->forceCount = 1;
        gun->players = {near.body, far.body};
    }};
    void Start() {
        t.Step();
        near.ZeroThreshold();
        far.ZeroThreshold();
    }
};

TEST_F(Gun, TakesTheLastLiveCandidateInRange) {
    Start();
    // List order decides, not distance: the other bot is closer, at 5 against 8.
    EXPECT_EQ(gun->_target, far.body);
    far.car->_dieForUi = true;
    t.Step();
    EXPECT_EQ(gun->_target, near.body) << "switches in the same frame";
    near.car->_dieForUi = true;
    t.Step();
    EXPECT_FALSE(gun->_target);
}

TEST_F(Gun, ExactRangeIsNotTakenButIsKept) {
    far.body->transform().SetPosition({0, 0, 10});
    Start();
    EXPECT_EQ(gun->_target, near.body);
    gun->players = {far.body, near.body};
    // Already the target, it may stand at exactly 10; as a new candidate it would be refused, as
    // the far bot was above.
    near.body->transform().SetPosition({0, 0, 10});
    t.Step();
    EXPECT_EQ(gun->_target, near.body) << "a current target at exactly the range stays";
    gun->players = {near.body};
    near.body->transform().SetPosition({0, 0, 10.01f});
    t.Step();
    EXPECT_FALSE(gun->_target);
}

TEST_F(Gun, FiresEveryThreeTenthsAndDamages0_01SecondsLater) {
    gun->players = {near.body};
    engine::LogCapture log;
    Start();
    // An upward pitch reads as 360 minus the angle: atan(0.5 / 5) is about 5.7 degrees, giving
    // roughly 354.3.
    EXPECT_GT(engine::math::EulerAngles(gun->transform().rotation()).x, 270) << "aims 0.5 above the body";
    std::vector<double> shots;
    int damagedFrame = -1, shotFrame = -1;
    // Within the first second: a zone that lists no details switches itself off after it.
    for (int frame = 0; frame < 57; ++frame) {
        const int hits = CountStartingWith(log, "Hit at: ");
        t.Step();
        if (CountStartingWith(log, "Hit at: ") > hits) {
            shots.push_back(t.world.time().time);
            if (shotFrame < 0) shotFrame = frame;
        }
        if (damagedFrame < 0 && near.car->attachedCount() < 400) damagedFrame = frame;
    }
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_NEAR(shots[0], 0.3 + 1.0 / 60, 1.0 / 60 + 1e-6);
    for (size_t i = 1; i < shots.size(); ++i) {
        EXPECT_GE(shots[i] - shots[i - 1], 0.3 - 1e-6);
        EXPECT_LE(shots[i] - shots[i - 1], 0.3 + 2.0 / 60);
    }
    // The 0.01 s delay is shorter than a frame of 1/60 s, so it is over by the next frame.
    EXPECT_EQ(damagedFrame, shotFrame + 1) << "the hit lands 0.01 s after the shot";
    // The line of fire rises 0.5 over 5 units of depth, so at z = 4 it is at 0.5 * 4 / 5 = 0.4.
    EXPECT_TRUE(log.Contains("Hit at: (0.00, 0.40, 4.00)")) << "the front face of the zone";
    EXPECT_EQ(log.Count("Zonetarget"), 3);
    EXPECT_EQ(near.car->attachedCount(), 400 - 20 * log.Count("Zonetarget")) << "20 details a shot";
}

TEST_F(Gun, AWallInTheWayTakesTheShot) {
    gun->players = {near.body};
    engine::Entity* wall = t.scene().CreateEntity("Wall");
    // Fills z from 1.75 to 2.25, between the muzzle and the near bot.
    wall->transform().SetPosition({0, 0, 2});
    wall->Add<engine::BoxCollider>()->SetSize({4, 4, 0.5f});
    engine::LogCapture log;
    Start();
    t.StepSeconds(1);
    EXPECT_GE(log.Count("Walltaget"), 2);
    EXPECT_EQ(near.car->attachedCount(), 400);
}

TEST_F(Gun, OutsidePlayAimsButHoldsFire) {
    manager->gameState = GameState::Pause;
    engine::LogCapture log;
    Start();
    t.StepSeconds(1);
    EXPECT_EQ(gun->_target, far.body);
    // Counts misses as well as hits, so zero means no shot at all.
    EXPECT_EQ(CountStartingWith(log, "Hit at: ") + log.Count("No hit"), 0);
    EXPECT_EQ(far.car->attachedCount(), 400);
}

}  // namespace
