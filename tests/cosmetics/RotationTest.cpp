/*
 * Checks that Rotation turns an entity about its own axes by speed times the elapsed time, with
 * reverse flipping the sign. The parameterised test runs at most one axis for a second and
 * compares the pose with a single expected turn, while the combined test checks the order of three
 * axes within a step. Both compare the absolute dot product, since a quaternion and its negative
 * describe the same orientation.
 */
#include "cosmetics/Rotation.h"

#include <gtest/gtest.h>

#include "platform/core/Math.h"
#include "support/TestWorld.h"

namespace {

using game::Rotation;

struct SpinCase {
    bool x, y, z, reverse;
    int speed;
    engine::Vector3 axis;  // the own axis turned about
    float degrees;         // after one second
};

class RotationTest : public ::testing::TestWithParam<SpinCase> {};

TEST_P(RotationTest, TurnsAboutItsOwnAxesAtSpeedDegreesPerSecond) {
    const SpinCase& c = GetParam();
    engine::Entity* spinner = nullptr;
    // A tilted parent and start pose: the turn is about the entity's own axes.
    const engine::Quaternion start = engine::math::Euler(10, 20, 30);
    testing_support::TestWorld t([&](engine::Scene& s) {
        engine::Entity* parent = s.CreateEntity("Parent");
        parent->transform().SetLocalRotation(engine::math::Euler(0, 45, 0));
        spinner = s.CreateEntity("Spinner", parent);
        spinner->transform().SetLocalRotation(start);
        auto* rotation = spinner->Add<Rotation>();
        rotation->x = c.x;
        rotation->y = c.y;
        rotation->z = c.z;
        rotation->reverse = c.reverse;
        rotation->speed = c.speed;
    });
    // Fifty steps of 0.02 s make one second, so a speed of 90 adds 1.8 degrees a step.
    t.Step(50, 0.02f);
    // Multiplying on the right turns about the spinner's own axes; on the left it would turn about
    // the parent's, which differs for this tilted start pose.
    engine::Quaternion expected = start * engine::math::AngleAxis(c.degrees, c.axis);
    engine::Quaternion actual = spinner->transform().localRotation();
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-4f);
}

// Reverse negates whatever the speed is, so 90 becomes -90 and -30 becomes 30. With no axis chosen
// the pose must stay as it was in spite of the speed.
INSTANTIATE_TEST_SUITE_P(
    Axes, RotationTest,
    ::testing::Values(SpinCase{true, false, false, false, 90, engine::math::kRight, 90},
                      SpinCase{false, true, false, false, 90, engine::math::kUp, 90},
                      SpinCase{false, true, false, true, 90, engine::math::kUp, -90},
                      SpinCase{false, false, true, false, 45, engine::math::kForward, 45},
                      SpinCase{false, false, true, true, -30, engine::math::kForward, 30},
                      SpinCase{false, false, false, false, 90, engine::math::kUp, 0}));

TEST(RotationCombinedTest, SeveralAxesTurnInOrderXThenYThenZEachAfterThePrevious) {
    engine::Entity* spinner = nullptr;
    testing_support::TestWorld t([&](engine::Scene& s) {
        spinner = s.CreateEntity("Spinner");
        auto* rotation = spinner->Add<Rotation>();
        rotation->x = rotation->y = rotation->z = true;
        rotation->speed = 60;
    });
    // The steps differ in length so that a fixed angle per frame would fail: at speed 60, 0.25 s
    // gives 15 degrees an axis and 0.1 s gives 6.
    t.Step(1, 0.25f);
    t.Step(1, 0.1f);
    engine::Quaternion step1 = engine::math::AngleAxis(15, engine::math::kRight) *
                               engine::math::AngleAxis(15, engine::math::kUp) *
                               engine::math::AngleAxis(15, engine::math::kForward);
    engine::Quaternion step2 = engine::math::AngleAxis(6, engine::math::kRight) *
                               engine::math::AngleAxis(6, engine::math::kUp) *
                               engine::math::AngleAxis(6, engine::math::kForward);
    // Turns about different axes do not commute, so the second step has to follow the first as a
    // whole; one step of 21 degrees an axis would be another pose.
    EXPECT_NEAR(std::abs(glm::dot(spinner->transform().localRotation(), step1 * step2)), 1.0f, 1e-5f);
}

}  // namespace
