#include "app/autopilot/DrivingPlan.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using app::CarSight;
using app::DrivingPlan;
using engine::Vector2;

constexpr double kFrame = 1.0 / 60;

CarSight Car(Vector2 position, int health) { return {position, {0, 1}, health, true}; }

DrivingPlan Plan(uint32_t seed) {
    DrivingPlan plan(30);
    plan.Reset(seed);
    return plan;
}

// Frames from `from` until `done` holds for the decision, up to `limit` seconds; the time it
// first held, or -1.
template <typename Done>
double FirstTime(DrivingPlan& plan, double from, double limit, const CarSight& self, float fraction,
                 const std::vector<CarSight>& bots, Done done) {
    for (double t = from; t < from + limit; t += kFrame) {
        if (done(plan.Decide(t, self, fraction, bots))) return t;
    }
    return -1;
}

TEST(DrivingPlan, AWeakBotDrawsTheEyeOverAStrongOneCloserAndDeadBotsAreNotHunted) {
    const CarSight self = Car({0, 0}, 391);
    // However rough the judgement, a badly damaged bot 10 units off beats a fresh one 6 off.
    const std::vector<CarSight> bots = {Car({0, 6}, 520), Car({10, 0}, 160)};
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        DrivingPlan plan = Plan(seed);
        const DrivingPlan::Decision hunt = plan.Decide(0, self, 1, bots);
        EXPECT_EQ(hunt.target, 1) << "seed " << seed;
        EXPECT_NEAR(hunt.direction.x, 1, 1e-5);
        EXPECT_FALSE(hunt.fleeing);
    }
    std::vector<CarSight> gone = bots;
    for (CarSight& bot : gone) bot.alive = false;
    DrivingPlan plan = Plan(1);
    EXPECT_EQ(plan.Decide(0, self, 1, gone).target, -1);
}

// The player notices things in glances: a dead prey and a red health bar are seen late, but
// always within a glance (and, while chasing, a look at the bar).
TEST(DrivingPlan, NoticesADeadPreyAndLowHealthOnlyAtItsNextLook) {
    const CarSight self = Car({0, 0}, 391);
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        DrivingPlan plan = Plan(seed);
        std::vector<CarSight> bots = {Car({10, 0}, 160), Car({-12, 0}, 500)};
        ASSERT_EQ(plan.Decide(0, self, 1, bots).target, 0);
        bots[0].alive = false;
        // Until it looks again, it drives on to where its prey died.
        const DrivingPlan::Decision after = plan.Decide(kFrame, self, 1, bots);
        EXPECT_EQ(after.target, -1);
        EXPECT_NEAR(after.direction.x, 1, 1e-5) << "seed " << seed;
        const double retarget = FirstTime(plan, 2 * kFrame, 2, self, 1, bots,
                                          [](const DrivingPlan::Decision& d) { return d.target == 1; });
        EXPECT_GE(retarget, DrivingPlan::kGlanceMinSeconds - kFrame) << "seed " << seed;
        EXPECT_LE(retarget, DrivingPlan::kGlanceMaxSeconds + kFrame) << "seed " << seed;

        const double hurt = retarget + kFrame;
        const double fled = FirstTime(plan, hurt, 10, self, 0.2f, bots,
                                      [](const DrivingPlan::Decision& d) { return d.fleeing; });
        ASSERT_GT(fled, hurt) << "seed " << seed << ": low health is not seen in the frame it drops";
        EXPECT_LE(fled - hurt, DrivingPlan::kHealthLookMaxSeconds + DrivingPlan::kGlanceMaxSeconds + kFrame);
        const DrivingPlan::Decision flee = plan.Decide(fled + kFrame, self, 0.2f, bots);
        EXPECT_EQ(flee.target, -1);
        EXPECT_GT(flee.direction.x, 0.9f) << "away from the bot 12 units west";
    }
}

TEST(DrivingPlan, KeepsItsPreyForItsAttentionSpanThenLooksAgain) {
    const CarSight self = Car({0, 0}, 391);
    DrivingPlan plan = Plan(3);
    std::vector<CarSight> bots = {Car({8, 0}, 391), Car({0, 20}, 391)};
    ASSERT_EQ(plan.Decide(0, self, 1, bots).target, 0);
    // A far weaker bot turns up closer: the eye stays on the prey for a while...
    bots[1] = Car({0, 5}, 110);
    EXPECT_EQ(plan.Decide(DrivingPlan::kAttentionMinSeconds - 0.5, self, 1, bots).target, 0);
    // ...but not longer than its attention lasts and one more glance.
    const double switched = FirstTime(plan, DrivingPlan::kAttentionMinSeconds - 0.5, 10, self, 1, bots,
                                      [](const DrivingPlan::Decision& d) { return d.target == 1; });
    EXPECT_GE(switched, DrivingPlan::kAttentionMinSeconds - kFrame);
    EXPECT_LE(switched, DrivingPlan::kAttentionMaxSeconds + DrivingPlan::kGlanceMaxSeconds + kFrame);
}

// A running player with no bot near takes heart: it hunts again and runs next only lower.
TEST(DrivingPlan, StopsRunningOnceNoBotHasBeenNearForAWhile) {
    DrivingPlan plan = Plan(5);
    const CarSight self = Car({0, 0}, 150);
    std::vector<CarSight> bots = {Car({5, 0}, 500)};
    ASSERT_TRUE(plan.Decide(0, self, 0.3f, bots).fleeing);
    bots[0].position = {25, 0};
    const double hunting = FirstTime(plan, kFrame, 10, self, 0.3f, bots,
                                     [](const DrivingPlan::Decision& d) { return !d.fleeing; });
    EXPECT_GE(hunting, DrivingPlan::kCalmSeconds);
    EXPECT_LE(hunting, DrivingPlan::kCalmSeconds + 2 * DrivingPlan::kGlanceMaxSeconds + kFrame);
    EXPECT_EQ(plan.Decide(hunting + kFrame, self, 0.3f, bots).target, 0);
    EXPECT_FLOAT_EQ(plan.fleeFraction(), 0.3f - DrivingPlan::kCourageStep);
}

TEST(DrivingPlan, BacksOffInReverseWhenItGetsNowhere) {
    DrivingPlan plan = Plan(1);
    const std::vector<CarSight> bots = {Car({0, 10}, 100)};
    const double stuck = FirstTime(plan, 0, 5, Car({0, 0}, 300), 1, bots,
                                   [](const DrivingPlan::Decision& d) { return d.reverse; });
    EXPECT_GE(stuck, DrivingPlan::kStuckMinSeconds);
    EXPECT_LE(stuck, DrivingPlan::kStuckMaxSeconds + kFrame);
    EXPECT_TRUE(plan.Decide(stuck + 0.5, Car({0, -0.5f}, 300), 1, bots).reverse);
    EXPECT_FALSE(plan.Decide(stuck + 0.1 + DrivingPlan::kReverseSeconds, Car({0, -2}, 300), 1, bots).reverse);
}

TEST(DrivingPlan, TurnsBackFromTheWalls) {
    DrivingPlan plan = Plan(1);
    // Fleeing from a bot to the west drives east, but the east wall bends the way back.
    const DrivingPlan::Decision flee = plan.Decide(0, Car({28, 0}, 100), 0.2f, std::vector<CarSight>{Car({22, 0}, 500)});
    ASSERT_TRUE(flee.fleeing);
    EXPECT_LT(flee.direction.x, 0.2f);
}

}  // namespace
