/*
 * Drives a bot car through its choice between chasing another car and roaming between waypoints.
 * Bots builds the scene, and the tests move the other cars, change health or the game state, step
 * frames and then read the target, the roaming flag, the timer and the agent. Two time rules
 * interact here: a new chase has to wait four seconds after the last one began, and chasing has an
 * eight-second budget that a waypoint reset clears. The remaining cases cover pausing, turning
 * speed and incomplete setups.
 */
#include "movement/BothMovingV2.h"

#include <gtest/gtest.h>

#include "CarRig.h"
#include "platform/core/Log.h"
#include "support/TestWorld.h"

using engine::Vector3;
using game::GameState;
using movement_test::CarRig;
using testing_support::TestWorld;

namespace {

// A bot at the origin roaming two far waypoints; the other two cars stand still and are
// placed by the tests before the first frame.
struct Bots {
    CarRig bot, other, third;
    game::GameManager* manager = nullptr;
    // Has to stay below the members its callback fills. Members are initialised in declaration
    // order, so with the world first, the initialisers of the cars and the manager would wipe what
    // the callback had stored.
    TestWorld t{[this](engine::Scene& s) {
        movement_test::AddFloor(s);
        manager = movement_test::AddGameManager(s);
        engine::Entity* waypoints = s.CreateEntity("Waypoints");
        s.CreateEntity("W0", waypoints)->transform().SetPosition({25, 0, 25});
        s.CreateEntity("W1", waypoints)->transform().SetPosition({-25, 0, 25});
        bot = movement_test::AddCar(s, "Bot0", {0, 0, 0});
        other = movement_test::AddCar(s, "Bot1", {0, 0, 0});
        third = movement_test::AddCar(s, "Bot2", {0, 0, 0});
        // With their agents off, the other cars stay where a test puts them, which keeps the
        // distances predictable.
        for (const CarRig* c : {&other, &third}) c->agent()->SetEnabled(false);
        bot.movement()->targetParent = waypoints;
        // Just one candidate is listed. A test that wants the third car considered must replace
        // the list.
        bot.movement()->_players = {other.body};
        bot.SetHealth(300);
        other.SetHealth(100);
        third.SetHealth(100);
        // 40 units is well outside the chase distance of 15, so the bot roams unless a test moves
        // a car closer.
        Place(other, {0, 0, 40});
        Place(third, {0, 0, -40});
    }};
    game::BothMovingV2& movement() { return *bot.movement(); }
    static void Place(const CarRig& c, Vector3 at) { c.body->transform().SetPosition(at); }
    // Next to the bot wherever it has got to.
    void BesideBot(const CarRig& c) { Place(c, bot.body->transform().position() + Vector3(3, 0, 0)); }
};

// Bots is kept apart from the gtest base so that the table-driven test below can also build one
// per case.
struct BothMovingV2Test : testing::Test, Bots {};

TEST(BothMovingV2Chase, OnlyNoHealthierCarsCloserThan15) {
    struct Case {
        int ownHealth, otherHealth;
        float distance;
        bool chases;
    };
    // The rows sit on both limits: equal health is chased but one point more is not, and a
    // distance of exactly 15 is too far while 14.99 is near enough.
    for (const Case c : {Case{300, 301, 10, false}, Case{300, 300, 10, true}, Case{300, 120, 10, true},
                         Case{300, 100, 15, false}, Case{300, 100, 14.99f, true}}) {
        SCOPED_TRACE(testing::Message() << c.ownHealth << " vs " << c.otherHealth << " at " << c.distance);
        // A fresh world per row, because a chase begun in one row would otherwise hold its target
        // and timers into the next.
        Bots b;
        b.bot.SetHealth(c.ownHealth);
        b.other.SetHealth(c.otherHealth);
        Bots::Place(b.other, {c.distance, 0, 0});
        b.t.Step();
        EXPECT_EQ(b.movement()._mainTarget == b.other.body, c.chases);
        EXPECT_EQ(b.movement().roaming(), !c.chases);
    }
}

TEST_F(BothMovingV2Test, ANewChaseStartsOnlyFourSecondsAfterTheLast) {
    // Both cars are equally far away and equally healthy, so the order of this list settles the
    // choice.
    movement()._players = {other.body, third.body};
    Place(other, {5, 0, 0});
    Place(third, {-5, 0, 0});
    t.Step();
    EXPECT_EQ(movement()._mainTarget, other.body) << "the earlier in the list";
    EXPECT_FALSE(movement().targetMoving);
    t.StepSeconds(1);
    other.car->_dieForUi = true;
    // The chase began in the first frame. With 1 s, 2.8 s and two single frames, the check comes
    // about 3.83 s in, just inside the lock, and the further 0.25 s passes the four seconds.
    t.StepSeconds(2.8);
    // The bot has been roaming since its target died, so the third car must be placed relative to
    // where the bot is now. It is then in reach, and the lock alone keeps it from being chased.
    BesideBot(third);
    t.Step();
    EXPECT_EQ(movement()._mainTarget, other.body) << "still locked";
    EXPECT_TRUE(movement().roaming());
    t.StepSeconds(0.25);
    EXPECT_EQ(movement()._mainTarget, third.body);
    EXPECT_FALSE(movement().roaming());
}

TEST_F(BothMovingV2Test, ChaseBudgetIsEightSecondsUntilAWaypointResetClearsIt) {
    Place(other, {6, 0, 0});
    t.StepSeconds(7.9);
    EXPECT_FALSE(movement().roaming());
    // 7.9 + 0.2 = 8.1 s, just over the budget.
    t.StepSeconds(0.2);
    EXPECT_TRUE(movement().roaming()) << "timer " << movement().timer;
    EXPECT_GE(movement().timer, 8.0f);
    t.StepSeconds(7.7);
    // Brings the car back into reach shortly before the reset, which shows that the spent budget,
    // not the distance, is holding the bot back.
    BesideBot(other);
    t.Step();
    EXPECT_TRUE(movement().roaming()) << "the reset comes 8 s after the pick";
    t.StepSeconds(0.5);
    EXPECT_FALSE(movement().roaming());
    // A small timer shows that the budget started again from zero.
    EXPECT_LT(movement().timer, 1.0f);
}

TEST_F(BothMovingV2Test, DyingTargetEndsTheChaseInTheSameFrame) {
    Place(other, {6, 0, 0});
    t.StepSeconds(1);
    // Without a running chase, the roaming check below would pass for the wrong reason.
    ASSERT_FALSE(movement().roaming());
    other.car->_dieForUi = true;
    t.Step();
    EXPECT_TRUE(movement().roaming());
    const Vector3 d = movement().destination();
    EXPECT_TRUE(d == Vector3(25, 0, 25) || d == Vector3(-25, 0, 25)) << "a waypoint";
}

TEST_F(BothMovingV2Test, StandsStillOutsidePlayKeepingTheDestination) {
    t.StepSeconds(1);
    // Taken before the pause, to prove that stopping does not clear the route.
    const Vector3 destination = bot.agent()->destination();
    manager->gameState = GameState::Pause;
    t.Step();
    EXPECT_EQ(bot.agent()->speed, 0);
    // The speed limit drops within one frame, but the agent's actual velocity is given a second to
    // die away.
    t.StepSeconds(1);
    EXPECT_LT(glm::length(bot.agent()->velocity()), 1e-3);
    EXPECT_EQ(bot.agent()->destination(), destination);
}

TEST_F(BothMovingV2Test, SlowsForASharpTurnThenCruisesOnceFacingTheWay) {
    bot.body->transform().SetRotation(engine::math::Euler(0, 180, 0));  // facing away from both waypoints
    t.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(bot.agent()->speed, game::BothMovingV2::kTurningSpeed);
    t.StepSeconds(3);
    EXPECT_FLOAT_EQ(bot.agent()->speed, game::BothMovingV2::kCruiseSpeed);
    // The destination serves as a direction because the bot started at the origin. A dot product
    // of 0.7 allows about 45 degrees of error.
    EXPECT_GT(glm::dot(bot.body->transform().forward(), glm::normalize(movement().destination())), 0.7f);
}

TEST(BothMovingV2Failures, EmptyWaypointsWarnAtEveryPickAndMissingAgentLogsOnce) {
    // Created before the world so that messages from building the scene and from the first frame
    // are captured too.
    engine::LogCapture log;
    CarRig bot;
    TestWorld t([&](engine::Scene& s) {
        movement_test::AddFloor(s);
        movement_test::AddGameManager(s);
        bot = movement_test::AddCar(s, "Bot0", {0, 0, 0});
        // The last argument leaves out the navigation agent, which accounts for the single error.
        // Bot0 has an agent but no waypoints, which accounts for the warnings.
        movement_test::AddCar(s, "Bot1", {10, 0, 0}, false, false);
    });
    t.Step(5);
    EXPECT_GE(log.Count("Move points list is empty."), 5) << "at least one pick a frame";
    // Exactly one after five frames: the missing agent is not reported again every frame.
    EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Error), 1);
    EXPECT_LT(glm::length(bot.body->transform().position()), 1e-4) << "no destination: it stands";
}

}  // namespace
