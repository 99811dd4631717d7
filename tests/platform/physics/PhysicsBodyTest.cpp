/*
 * Runs a small world of boxes above a floor for a set time, then compares positions, velocities
 * and collider ownership with values worked out by hand. Boxes come from the shared scene helper,
 * and a body is added to an entity separately, so a test can give, remove or enable bodies while
 * the world runs. Changes take effect as frames are stepped. Frames last 1/60 s and physics steps
 * 0.02 s, so two frames are needed before at least one physics step is certain.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "PhysicsTestScene.h"

using namespace engine;
using physics_test::PhysicsTestScene;

namespace {

class PhysicsBodyTest : public ::testing::Test {
protected:
    PhysicsTestScene s;
    // Must stay declared after `s`: members are initialised in declaration order and this one
    // calls into the scene.
    Entity* floor = s.Floor();

    // A 1 m cube whose centre starts at `position`.
    Entity* Cube(const std::string& name, const Vector3& position, float mass = 1.0f) {
        Entity* e = s.Box(name, position, {1, 1, 1});
        s.Body(*e, mass);
        return e;
    }
};

TEST_F(PhysicsBodyTest, FallsAndRestsOnTheFloor) {
    Entity* cube = Cube("Cube", {0, 3, 0});
    s.StepSeconds(2.0);
    // The floor's top is at y = 0 and the cube's half height is 0.5, so at rest its centre is at
    // 0.5.
    EXPECT_NEAR(cube->transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(glm::length(cube->Get<PhysicsBody>()->velocity()), 0.0f, 0.05f);
}

TEST_F(PhysicsBodyTest, LayerMatrixLetsBodiesPassThrough) {
    Entity* cube = Cube("Cube", {0, 3, 0});
    cube->SetLayer(8);
    s.physics.SetLayerCollision(8, 0, false);
    s.StepSeconds(2.0);
    // The floor's underside is at y = -1, so a cube below -5 has gone right through it and not
    // merely sunk in.
    EXPECT_LT(cube->transform().position().y, -5.0f);
}

TEST_F(PhysicsBodyTest, ImpulseDependsOnMassAccelerationDoesNot) {
    PhysicsBody* light = s.Body(*s.Box("Light", {0, 10, 0}, {1, 1, 1}), 1.0f);
    PhysicsBody* heavy = s.Body(*s.Box("Heavy", {5, 10, 0}, {1, 1, 1}), 4.0f);
    for (PhysicsBody* b : {light, heavy}) b->SetUseGravity(false);

    // An impulse is divided by the mass: 4 / 1 gives 4 m/s and 4 / 4 gives 1 m/s.
    for (PhysicsBody* b : {light, heavy}) b->AddForce({4, 0, 0}, ForceMode::Impulse);
    EXPECT_NEAR(light->velocity().x, 4.0f, 1e-4f);
    EXPECT_NEAR(heavy->velocity().x, 1.0f, 1e-4f);

    for (PhysicsBody* b : {light, heavy}) b->SetVelocity(Vector3(0));
    // An acceleration ignores the mass and acts for the length of one step: 50 * 0.02 = 1 m/s for
    // both bodies.
    for (PhysicsBody* b : {light, heavy}) b->AddForce({0, 0, 50}, ForceMode::Acceleration);
    s.Step(2);  // one physics step (0.02 s) in two 1/60 s frames
    EXPECT_NEAR(light->velocity().z, 1.0f, 1e-4f);
    EXPECT_NEAR(heavy->velocity().z, 1.0f, 1e-4f);
    // The acceleration acted through one step only.
    s.Step(3);
    EXPECT_NEAR(light->velocity().z, 1.0f, 1e-4f);
}

// Free, and upright as cars are (x and z frozen): an upright body once went round in circles.
TEST(PhysicsBodyShove, SlidesStraightAndStops) {
    for (bool upright : {false, true}) {
        PhysicsTestScene s;
        s.Floor();
        Entity* car = s.Box("Car", {0, 0.35f, 0}, {1.6f, 0.7f, 2.6f});
        PhysicsBody* body = s.Body(*car, 200.0f);
        // Only the turn about y is left free in the upright pass; in the other pass nothing is
        // frozen.
        body->SetFreezeRotation(upright, false, upright);
        // Lets the car settle on the floor first, so that the shove is the sole cause of the
        // motion measured below.
        s.StepSeconds(0.5);
        body->SetVelocity(Vector3(0));
        // One step of this gives 400 * 0.02 = 8 m/s along x, and friction with the floor then has
        // to bring the car to rest.
        body->AddForce({400, 0, 0}, ForceMode::Acceleration);
        s.StepSeconds(3.0);
        const Vector3 at = car->transform().position();
        EXPECT_GT(at.x, 4.0f) << upright;
        EXPECT_NEAR(at.z, 0.0f, 0.05f) << upright;
        EXPECT_NEAR(glm::length(body->velocity()), 0.0f, 0.01f) << upright;
        EXPECT_GT(car->transform().up().y, 0.999f) << upright;
        // Low speed at one instant could hide a slow creep, so another second must move the car by
        // less than 1 mm.
        s.StepSeconds(1.0);
        EXPECT_NEAR(glm::length(car->transform().position() - at), 0.0f, 1e-3f) << upright;
    }
}

TEST_F(PhysicsBodyTest, RemovedBodyStopsAndItsColliderStaysStatic) {
    Entity* cube = Cube("Cube", {0, 5, 0});
    PhysicsBody* body = cube->Get<PhysicsBody>();
    body->SetUseGravity(false);
    body->SetVelocity({3, 0, 0});
    s.StepSeconds(0.5);
    Destroy(body);
    s.Step();
    // Read after the frame that follows Destroy, so movement during that frame does not count
    // against the body.
    const Vector3 at = cube->transform().position();
    s.StepSeconds(0.5);
    EXPECT_EQ(cube->transform().position(), at);
    EXPECT_EQ(cube->Get<PhysicsBody>(), nullptr);
    RaycastHit hit;
    // The ray starts 5 above the cube's centre and points down, so it meets the cube before the
    // floor if the collider outlived its body.
    ASSERT_TRUE(Physics::Raycast(at + Vector3(0, 5, 0), {0, -1, 0}, &hit));
    EXPECT_EQ(hit.entity(), cube);
    EXPECT_EQ(hit.collider->attachedBody(), nullptr);
}

// A wheel thrown off a wrecked car: its collider moves from the car's body to its own new one.
TEST_F(PhysicsBodyTest, ColliderFollowsBodiesAddedAndRemovedAtRunTime) {
    Entity* car = Cube("Car", {0, 0.5f, 0}, 10.0f);
    Entity* wheel = s.Box("Wheel", {2, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, false, car);
    s.Step(3);
    // The wheel has no body of its own, so its collider belongs to the body of its parent.
    EXPECT_EQ(wheel->Get<BoxCollider>()->attachedBody(), car->Get<PhysicsBody>());

    Destroy(car->Get<PhysicsBody>());
    s.Step();
    wheel->SetParent(nullptr);
    wheel->transform().SetPosition({2, 3, 0});
    PhysicsBody* wheelBody = s.Body(*wheel);
    // 600 * 0.02 = 12 m/s upwards, less a little for gravity, which is why the check below asks
    // for more than 10.
    wheelBody->AddForce({0, 600, 0}, ForceMode::Acceleration);
    s.Step(2);
    EXPECT_EQ(wheel->Get<BoxCollider>()->attachedBody(), wheelBody);
    EXPECT_GT(wheelBody->velocity().y, 10.0f);
    s.StepSeconds(5.0);
    // It came down on the floor, so its collider is its body's shape.
    EXPECT_NEAR(wheel->transform().position().y, 0.25f, 0.05f);
}

// A car keeps a body switched off on each wheel for its death: until it is switched on, the
// wheel stays a part of the car's body.
TEST_F(PhysicsBodyTest, ABodyAddedSwitchedOffTakesNoPartUntilEnabled) {
    Entity* car = Cube("Car", {0, 0.5f, 0}, 10.0f);
    Entity* wheel = s.Box("Wheel", {2, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, false, car);
    s.Step(3);
    PhysicsBody* wheelBody = wheel->AddDisabled<PhysicsBody>();
    EXPECT_FALSE(wheelBody->enabled());
    s.Step(2);
    // Still the car's body: the disabled one on the wheel must not claim the collider, although it
    // is the nearer of the two.
    EXPECT_EQ(wheel->Get<BoxCollider>()->attachedBody(), car->Get<PhysicsBody>());

    wheel->SetParent(nullptr);
    wheel->transform().SetPosition({2, 3, 0});
    wheelBody->SetEnabled(true);
    wheelBody->AddForce({0, 600, 0}, ForceMode::Acceleration);
    s.Step(2);
    EXPECT_EQ(wheel->Get<BoxCollider>()->attachedBody(), wheelBody);
    EXPECT_GT(wheelBody->velocity().y, 10.0f);
}

TEST_F(PhysicsBodyTest, DestroyingABodyTreeMidFlightLeavesNothingBehind) {
    Entity* car = Cube("Car", {0, 3, 0});
    s.Box("Zone", {0, 3, 0}, {2, 2, 2}, true, car);
    s.Box("Frame", {0, 3, 1}, {1, 1, 1}, false, car);
    s.Step(5);
    Destroy(car);
    s.Step(5);
    // From y = 10 a range of 9 ends at y = 1, so the floor cannot be hit. Triggers are included,
    // so a leftover Zone would be found as well as a leftover solid box.
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, nullptr, 9.0f, Physics::kAllLayers, true));
}

TEST_F(PhysicsBodyTest, KinematicBodyFollowsItsTransformAndPushes) {
    Entity* pusher = Cube("Pusher", {-3, 0.5f, 0}, 100.0f);
    pusher->Get<PhysicsBody>()->SetKinematic(true);
    Entity* cube = Cube("Cube", {0, 0.5f, 0});
    // 90 frames of 0.05 take the pusher from x = -3 to 1.5. Its front face ends at x = 2, beyond
    // where the cube started.
    for (int i = 0; i < 90; ++i) {
        pusher->transform().Translate({0.05f, 0, 0});
        s.Step();
    }
    EXPECT_NEAR(pusher->transform().position().x, 1.5f, 1e-4f);
    // Gravity must not pull on a kinematic body, and the contact with the cube must not shift it
    // either.
    EXPECT_NEAR(pusher->transform().position().y, 0.5f, 1e-4f);
    EXPECT_GT(cube->transform().position().x, 1.9f);
}

// Steering scripts turn the body themselves inside the physics step.
struct Turner : Script {
    Quaternion rotation = math::Euler(0, 90, 0);
    void OnPhysicsStep() override { transform().SetRotation(rotation); }
};

TEST_F(PhysicsBodyTest, RotationSetByAScriptInThePhysicsStepIsKept) {
    Entity* cube = Cube("Cube", {0, 0.5f, 0});
    cube->Get<PhysicsBody>()->SetVelocity({0, 0, 2});
    cube->Add<Turner>();
    s.StepSeconds(0.5);
    // A turn of 90 degrees about y takes forward from +z to +x. The body moves during the same
    // steps, and its own pose must not overwrite the rotation set by the script.
    EXPECT_NEAR(glm::length(cube->transform().forward() - Vector3(1, 0, 0)), 0.0f, 1e-3f);
}

}  // namespace
