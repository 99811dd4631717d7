/*
 * Casts rays at boxes on the z axis and checks which collider is reported, where, and under which
 * filters. The boxes are 2 units wide and centred at z = 5 and z = 10, so a ray from the origin
 * along +z meets faces at 4 and 9. Most tests cast without stepping the world, so queries have to
 * see the current transforms, layers and switches by themselves.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/Physics.h"
#include "PhysicsTestScene.h"

using namespace engine;
using physics_test::PhysicsTestScene;

namespace {

class Raycast : public ::testing::Test {
protected:
    PhysicsTestScene s;
    // Created far one first, so nearest-hit does not follow creation order.
    Entity* far = s.Box("Far", {0, 0, 10}, {2, 2, 2});
    Entity* nearBox = s.Box("Near", {0, 0, 5}, {2, 2, 2});
    RaycastHit hit;
};

TEST_F(Raycast, HitsNearestSurfaceWithPointNormalAndDistance) {
    // The direction has length 2 on purpose: the distance must still be 4 world units, not 2
    // multiples of the direction.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, &hit));
    EXPECT_EQ(hit.entity(), nearBox);
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
    EXPECT_NEAR(glm::length(hit.point - Vector3(0, 0, 4)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(hit.normal - Vector3(0, 0, -1)), 0.0f, 1e-4f);
}

TEST_F(Raycast, LayerMaskSkipsLayers) {
    nearBox->SetLayer(8);
    // The inverted bit lets through each layer except 8, so the ray passes the near box and
    // reaches the far one.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, &hit, Physics::kInfinity, ~PhysicsLayers::Bit(8)));
    EXPECT_EQ(hit.entity(), far);
    // Neither box is on layer 3, so a mask of that bit alone finds nothing.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, &hit, Physics::kInfinity, PhysicsLayers::Bit(3)));
}

TEST_F(Raycast, DistanceTriggersAndSwitchedOffColliders) {
    // The near face is at 4, just out of reach of 3.9.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, &hit, 3.9f));
    nearBox->Get<BoxCollider>()->SetTrigger(true);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, &hit));
    EXPECT_EQ(hit.entity(), far);
    // The last argument asks for triggers too; without it the cast above went through the near box
    // to the far one.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, &hit, Physics::kInfinity, Physics::kAllLayers, true));
    EXPECT_EQ(hit.entity(), nearBox);
    // Two ways of switching off are covered at once: the whole entity for one box, the collider
    // alone for the other.
    far->SetActive(false);
    nearBox->Get<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, &hit, Physics::kInfinity, Physics::kAllLayers, true));
}

TEST_F(Raycast, FollowsMovedRotatedAndScaledBoxes) {
    // A box moved this frame, before any physics step, is hit where it is now.
    nearBox->transform().SetPosition({0, 0, 20});
    nearBox->transform().SetRotation(math::Euler(0, 45, 0));
    nearBox->transform().SetLocalScale({2, 1, 2});
    far->SetActive(false);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, &hit));
    // Scaled to 4 by 4 in plan and turned 45 degrees, the box points an edge at the ray. Half its
    // diagonal is 2 * sqrt(2) = 2.83, so the hit is at about 17.17.
    EXPECT_NEAR(hit.distance, 20.0f - 2.0f * std::sqrt(2.0f), 1e-3f);
}

TEST_F(Raycast, InvalidRaysHitNothing) {
    // A zero direction, a zero range and NaN in either the range or the origin must each give a
    // plain miss.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, &hit));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, &hit, 0.0f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, &hit, std::nanf("")));
    EXPECT_FALSE(Physics::Raycast({std::nanf(""), 0, 0}, {0, 0, 1}, &hit));
}

TEST_F(Raycast, StartingInsideHitsAtZero) {
    ASSERT_TRUE(Physics::Raycast({0, 0, 5}, {1, 0, 0}, &hit));
    EXPECT_EQ(hit.entity(), nearBox);
    EXPECT_FLOAT_EQ(hit.distance, 0.0f);
}

TEST(RaycastBodies, HitsTheChildColliderOfABody) {
    PhysicsTestScene s;
    Entity* car = s.scene().CreateEntity("Car");
    car->transform().SetPosition({0, 0, 10});
    PhysicsBody* body = s.Body(*car);
    // Without this the car would drop during the step and its boxes would leave the height of the
    // ray.
    body->SetUseGravity(false);
    Entity* front = s.Box("Front", {0, 0, 8}, {1, 1, 1}, false, car);
    s.Box("Back", {0, 0, 12}, {1, 1, 1}, false, car);
    s.Step();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, &hit));
    EXPECT_EQ(hit.entity(), front);
    EXPECT_EQ(hit.collider->attachedBody(), body);
    EXPECT_NEAR(hit.distance, 7.5f, 1e-4f);
    // Ignoring the body skips both of its child boxes, so the ray does not go on to hit Back
    // either.
    EXPECT_FALSE(s.physics.Raycast({0, 0, 0}, {0, 0, 1}, &hit, Physics::kInfinity, Physics::kAllLayers, false, body));
}

}  // namespace
