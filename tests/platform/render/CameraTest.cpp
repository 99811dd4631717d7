/*
 * Checks the camera's mapping between world and screen, its box visibility test and its field of
 * view on different window shapes. Screen points have their origin at the bottom left, with x and
 * y in pixels and z as the depth along the camera's forward axis. The window size is global state
 * that the projection reads, so the fixture sets it before each test and puts the default back
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

namespace engine {
namespace {

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A 9:16 window, so the middle of the screen is at (270, 480).
        Screen::SetSize(540, 960);
        Entity* e = world.scene().CreateEntity("Main Camera");
        e->SetTag("MainCamera");
        e->transform().SetPosition({1, 5, -10});
        // Turned about two axes and placed off the origin, so a mapping that ignores the camera's
        // position or rotation fails.
        e->transform().SetRotation(math::Euler(20, 15, 0));
        camera = e->Add<Camera>();
    }
    void TearDown() override { Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight); }

    World world;
    Camera* camera = nullptr;
};

TEST_F(CameraTest, MainPrefersTheTaggedCamera) {
    Entity* other = world.scene().CreateEntity("Other");
    other->Add<Camera>();
    EXPECT_EQ(Camera::main(), camera);
    // With the tagged camera inactive, the untagged one has to take over.
    camera->entity().SetActive(false);
    EXPECT_EQ(Camera::main(), other->Get<Camera>());
}

TEST_F(CameraTest, WorldToScreenAndBack) {
    const Vector3 ahead = camera->transform().position() + camera->transform().forward() * 12.0f;
    const Vector3 centre = camera->WorldToScreenPoint(ahead);
    EXPECT_NEAR(centre.x, 270, 1e-2);
    EXPECT_NEAR(centre.y, 480, 1e-2);
    // The z of a screen point is the distance in front of the camera, here the 12 units used to
    // build the point.
    EXPECT_NEAR(centre.z, 12, 1e-4);

    // Right of the camera is right on the screen, up is up, origin bottom-left.
    const Vector3 right = camera->WorldToScreenPoint(ahead + camera->transform().right());
    const Vector3 up = camera->WorldToScreenPoint(ahead + camera->transform().up());
    EXPECT_GT(right.x, centre.x);
    EXPECT_GT(up.y, centre.y);

    // Two opposite corners and an inner pixel, each at its own depth, must survive the trip to the
    // world and back.
    for (const Vector3 screen : {Vector3(0, 0, 3), Vector3(540, 960, 50), Vector3(100, 700, 7.5f)}) {
        const Vector3 world = camera->ScreenToWorldPoint(screen);
        const Vector3 back = camera->WorldToScreenPoint(world);
        EXPECT_NEAR(back.x, screen.x, 1e-2);
        EXPECT_NEAR(back.y, screen.y, 1e-2);
        EXPECT_NEAR(back.z, screen.z, 1e-3);
    }
    // A point behind the camera is told apart by its negative depth.
    EXPECT_LT(camera->WorldToScreenPoint(camera->transform().position() - camera->transform().forward()).z, 0);
}

TEST_F(CameraTest, RayStartsOnTheNearPlaneThroughThePixel) {
    const Ray ray = camera->ScreenPointToRay({400, 200});
    EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5);
    // Any point along the ray must project to the pixel it was made from; 20 units is just a
    // sample.
    const Vector3 onScreen = camera->WorldToScreenPoint(ray.GetPoint(20));
    EXPECT_NEAR(onScreen.x, 400, 1e-2);
    EXPECT_NEAR(onScreen.y, 200, 1e-2);
    EXPECT_NEAR(camera->WorldToScreenPoint(ray.origin).z, camera->nearClip, 1e-4);
}

TEST_F(CameraTest, VisibilityOfBoxesJustInsideAndOutsideEachPlane) {
    // Unrotated, so that world boxes line up with the view and "just" means 0.05 units.
    camera->transform().SetRotation(Quaternion(1, 0, 0, 0));
    const float depth = 20;
    // Half sizes of the view at `depth`, from the projection itself.
    const Vector3 edge = camera->ScreenToWorldPoint({540, 960, depth});
    const Vector3 mid = camera->ScreenToWorldPoint({270, 480, depth});
    // The inverse rotation turns the offset into the camera's own axes, so x and y are the half
    // width and half height of the view at this depth.
    const Vector3 toEdge = glm::inverse(camera->transform().rotation()) * (edge - mid);
    const Transform& t = camera->transform();
    auto at = [&](float x, float y, float z) { return t.position() + t.rotation() * Vector3(x, y, z); };
    // `size` is the full edge of the test boxes, so their half size is the 0.1 used below. An
    // inside box at the left has its centre at -hx - 0.05 and reaches 0.05 into the view. An
    // outside box is moved by an extra `size`, because the side planes slant outwards and the view
    // is wider at the back of the box than at its centre.
    const float hx = toEdge.x, hy = toEdge.y, e = 0.05f, size = 0.2f;
    // A box's centre offset from the plane by a bit more (outside) or less (inside) than its half size.
    struct Case {
        const char* plane;
        Vector3 inside, outside;
    };
    const Case cases[] = {
        {"left", at(-hx - 0.1f + e, 0, depth), at(-hx - 0.1f - e - size, 0, depth)},
        {"right", at(hx + 0.1f - e, 0, depth), at(hx + 0.1f + e + size, 0, depth)},
        {"bottom", at(0, -hy - 0.1f + e, depth), at(0, -hy - 0.1f - e - size, depth)},
        {"top", at(0, hy + 0.1f - e, depth), at(0, hy + 0.1f + e + size, depth)},
        {"near", at(0, 0, camera->nearClip - 0.1f + e), at(0, 0, camera->nearClip - 0.1f - e - size)},
        {"far", at(0, 0, camera->farClip + 0.1f - e), at(0, 0, camera->farClip + 0.1f + e + size)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plane);
        EXPECT_TRUE(camera->IsVisible(Bounds(c.inside, Vector3(0.2f))));
        EXPECT_FALSE(camera->IsVisible(Bounds(c.outside, Vector3(0.2f))));
    }
}

TEST_F(CameraTest, TallWindowsKeepThePortraitWidthOfView) {
    // A point at the right edge of a 9:16 view stays at the right edge on taller windows, and
    // the vertical field grows; wider windows keep the vertical field as set.
    const Vector3 ahead = camera->transform().position() + camera->transform().forward() * 10.0f;
    // Half the width seen at distance 10 with a vertical field of 60 degrees in a 9:16 window: 10
    // * tan(30) * 9 / 16, about 3.25.
    const float halfWidth = 10.0f * std::tan(30.0f * math::kDegToRad) * 9.0f / 16.0f;
    const Vector3 edge = ahead + camera->transform().right() * halfWidth;
    for (const auto& [width, height] : {std::pair{1080, 1920}, std::pair{1080, 2400}, std::pair{720, 2000}}) {
        Screen::SetSize(width, height);
        EXPECT_NEAR(camera->WorldToScreenPoint(edge).x, static_cast<float>(width), 0.5f) << width << "x" << height;
    }
    // Still at 720x2000 from the end of the loop. Keeping the width there needs a vertical field
    // of about 84 degrees.
    EXPECT_GT(camera->VerticalFieldOfView(), 60.0f);
    Screen::SetSize(1920, 1080);
    EXPECT_FLOAT_EQ(camera->VerticalFieldOfView(), 60.0f);
}

}  // namespace
}  // namespace engine
