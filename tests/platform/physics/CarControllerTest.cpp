/*
 * Drives a car through simulated seconds and checks speed, heading and position against its tuning
 * and the world axes. The CarController sits on a root entity, while the physics body, the CarBody
 * and the collision boxes belong to a child, so movement is read from the child. Inputs are plain
 * fields that stay set until changed; a test sets them, steps, and then looks at the result.
 */
#include <gtest/gtest.h>

#include "platform/physics/CarBody.h"
#include "platform/physics/CarController.h"
#include "PhysicsTestScene.h"

using namespace engine;
using physics_test::PhysicsTestScene;

namespace {

class CarControllerTest : public ::testing::Test {
protected:
    // Declared first because the entities below are created from it during initialisation.
    PhysicsTestScene s;
    Entity* floor = s.Floor();
    Entity* root = s.scene().CreateEntity("Car");
    Entity* bodyEntity = s.scene().CreateEntity("Body", root);
    PhysicsBody* body = nullptr;
    CarController* car = nullptr;

    void SetUp() override {
        bodyEntity->transform().SetPosition({0, 0.05f, 0});
        body = s.Body(*bodyEntity, 200.0f);
        bodyEntity->Add<CarBody>();
        s.Box("Frame", {0, 0.4f, 0}, {1.6f, 0.7f, 2.6f}, false, bodyEntity);
        s.Box("Cabin", {0, 0.9f, -0.2f}, {1.2f, 0.4f, 1.2f}, false, bodyEntity);
        car = root->Add<CarController>();
        // Lets the car settle on the floor, and gives the controller the first step in which it
        // records its start pose.
        s.StepSeconds(0.3);
    }

    Vector3 position() const { return bodyEntity->transform().position(); }
    // Signed, so that a heading left of straight ahead reads as a small negative angle and not as
    // one near 360.
    float yawDegrees() const { return math::DeltaAngle(0, math::EulerAngles(bodyEntity->transform().rotation()).y); }
};

TEST_F(CarControllerTest, MotorDrivesForwardAndSpeedsUpToTopSpeed) {
    car->motor = 1;
    s.StepSeconds(0.5);
    const float early = car->forwardSpeed();
    s.StepSeconds(2.0);
    EXPECT_GT(early, 4.0f);
    EXPECT_NEAR(car->forwardSpeed(), car->tuning.maxSpeed, 0.5f);
    EXPECT_GT(position().z, 15.0f);
    EXPECT_NEAR(position().x, 0.0f, 0.05f);
    EXPECT_GT(bodyEntity->transform().up().y, 0.999f);
}

TEST_F(CarControllerTest, NegativeMotorReverses) {
    car->motor = -1;
    s.StepSeconds(2.0);
    EXPECT_LT(position().z, -5.0f);
    EXPECT_NEAR(car->forwardSpeed(), -car->tuning.maxReverseSpeed, 0.5f);
}

TEST_F(CarControllerTest, SteeringTurnsTheWayItSays) {
    car->motor = 1;
    car->steering = 1;
    s.StepSeconds(1.0);
    EXPECT_GT(yawDegrees(), 45.0f);
    EXPECT_GT(position().x, 1.0f);
    EXPECT_GT(bodyEntity->transform().up().y, 0.999f);

    car->steering = -1;
    s.StepSeconds(1.0);
    // The left turn has to undo part of the first one, which ended beyond 45 degrees.
    EXPECT_LT(yawDegrees(), 30.0f);
}

TEST_F(CarControllerTest, HandbrakeStops) {
    car->motor = 1;
    s.StepSeconds(2.0);
    // The motor stays at 1, so the brake has to hold against it.
    car->handbrake = true;
    s.StepSeconds(1.0);
    EXPECT_LT(std::abs(car->forwardSpeed()), 0.05f);
}

TEST_F(CarControllerTest, ImmobiliseAndResetReturnToTheStartPose) {
    // Recorded at the controller's first step, where the car was placed.
    ASSERT_TRUE(car->hasInitialPose());
    EXPECT_NEAR(glm::length(car->initialPosition() - Vector3(0, 0.05f, 0)), 0.0f, 1e-4f);
    const Quaternion startRotation = car->initialRotation();
    Entity* cleared = nullptr;
    s.tw.world.teleported.Subscribe([&](Entity& e) { cleared = &e; });

    // Driving in a curve changes both place and heading, so the reset has both to restore.
    car->motor = 1;
    car->steering = 0.5f;
    s.StepSeconds(2.0);
    car->Immobilize();
    EXPECT_EQ(body->velocity(), Vector3(0));
    EXPECT_EQ(body->angularVelocity(), Vector3(0));

    car->ResetToInitialPose();
    // Left at 1, the motor would move the car off again during the two steps.
    car->motor = 0;
    s.Step(2);
    // The event names the root that holds the controller, not the child that carries the body.
    EXPECT_EQ(cleared, root);
    EXPECT_NEAR(glm::length(position() - car->initialPosition()), 0.0f, 0.02f);
    // A quaternion and its negative are the same rotation, hence the absolute value.
    EXPECT_GT(std::abs(glm::dot(bodyEntity->transform().rotation(), startRotation)), 0.9999f);
    EXPECT_LT(glm::length(body->velocity()), 0.2f);
}

TEST_F(CarControllerTest, SwitchedOffBodyLeavesTheCarToFriction) {
    car->motor = 1;
    s.StepSeconds(1.5);
    // The motor is still on, but the car must now coast: still rolling after one second, at rest
    // after five.
    bodyEntity->Get<CarBody>()->SetEnabled(false);
    s.StepSeconds(1.0);
    EXPECT_GT(glm::length(body->velocity()), 3.0f);
    s.StepSeconds(4.0);
    EXPECT_LT(glm::length(body->velocity()), 0.05f);
}

}  // namespace
