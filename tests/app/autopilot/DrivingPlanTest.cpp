#include "app/autopilot/DrivingPlan.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using app::CarSight;
using app::DrivingPlan;
using engine::Vector2;

CarSight Car(Vector2 position, int health) { return {position, {0, 1}, health, true}; }

TEST(DrivingPlan, HuntsTheBotNearestForItsStrengthAndFleesWhenLow) {
    DrivingPlan plan(30);
    const CarSight self = Car({0, 0}, 300);
    // A strong bot close by, a weak one a little further: the weak one is the prey.
    const std::vector<CarSight> bots = {Car({0, 6}, 520), Car({10, 0}, 160)};
    DrivingPlan::Decision hunt = plan.Decide(0, self, 0.9f, bots);
    EXPECT_EQ(hunt.target, 1);
    EXPECT_NEAR(hunt.direction.x, 1, 1e-5);
    EXPECT_FALSE(hunt.reverse);

    DrivingPlan::Decision flee = plan.Decide(0.1, self, 0.3f, bots);
    EXPECT_EQ(flee.target, -1);
    EXPECT_LT(flee.direction.y, -0.5f) << "away from the bot 6 units north";

    std::vector<CarSight> gone = bots;
    for (CarSight& bot : gone) bot.alive = false;
    EXPECT_EQ(plan.Decide(0.2, self, 0.9f, gone).target, -1) << "dead bots are not hunted";
}

TEST(DrivingPlan, BacksOffInReverseWhenItGetsNowhere) {
    DrivingPlan plan(30);
    const std::vector<CarSight> bots = {Car({0, 10}, 100)};
    double t = 0;
    for (; t < DrivingPlan::kStuckSeconds; t += 0.1) EXPECT_FALSE(plan.Decide(t, Car({0, 0}, 300), 1, bots).reverse);
    EXPECT_TRUE(plan.Decide(t + 0.1, Car({0, 0.5f}, 300), 1, bots).reverse);
    EXPECT_TRUE(plan.Decide(t + 0.5, Car({0, 0.5f}, 300), 1, bots).reverse);
    EXPECT_FALSE(plan.Decide(t + 0.2 + DrivingPlan::kReverseSeconds, Car({0, -1}, 300), 1, bots).reverse);
}

TEST(DrivingPlan, TurnsBackFromTheWalls) {
    DrivingPlan plan(30);
    // Fleeing from a bot to the west drives east, but the east wall bends the way back.
    const DrivingPlan::Decision flee = plan.Decide(0, Car({28, 0}, 100), 0.2f, std::vector<CarSight>{Car({22, 0}, 500)});
    EXPECT_LT(flee.direction.x, 0.2f);
}

}  // namespace
