#include <gtest/gtest.h>

#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/render/TrailRenderer.h"

namespace engine {
namespace {

// The render system listens to the world's teleports: a car put back to its start must not
// draw a ribbon across the arena, while other entities' trails are left alone.
TEST(TrailRendererTest, ATeleportClearsTheTrailsUnderTheEntityOnly) {
    World world;
    Entity* car = world.scene().CreateEntity("Car");
    auto* wheelTrail = world.scene().CreateEntity("Wheel", car)->Add<TrailRenderer>();
    auto* otherTrail = world.scene().CreateEntity("Other")->Add<TrailRenderer>();
    for (int i = 0; i < 3; ++i) {
        car->transform().SetPosition({static_cast<float>(i), 0, 0});
        otherTrail->transform().SetPosition({static_cast<float>(i), 0, 0});
        wheelTrail->Record(i * 0.01);
        otherTrail->Record(i * 0.01);
    }
    ASSERT_EQ(wheelTrail->positionCount(), 3);

    world.teleported.Raise(*car);

    EXPECT_EQ(wheelTrail->positionCount(), 0);
    EXPECT_EQ(otherTrail->positionCount(), 3);
}

}  // namespace
}  // namespace engine
