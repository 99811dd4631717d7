/*
 * Checks a controller that swings around a centre entity as a finger moves sideways. The fixture
 * fixes the screen size, since finger travel is scaled by it, and the one test presses, drags and
 * then reverses the direction.
 */
#include "movement/ControllerFollowFingerRotate.h"

#include <gtest/gtest.h>

#include "platform/input/InputSystem.h"
#include "platform/render/Screen.h"
#include "support/TestWorld.h"

using engine::Vector3;
using game::ControllerFollowFingerRotate;
using testing_support::TestWorld;
namespace math = engine::math;

namespace {

struct RotateAround : testing::Test {
    ControllerFollowFingerRotate* controller = nullptr;
    engine::Entity* center = nullptr;
    TestWorld t{[this](engine::Scene& s) {
        engine::Screen::SetSize(1080, 1920);
        center = s.CreateEntity("Center");
        controller = s.CreateEntity("Swinging")->Add<ControllerFollowFingerRotate>();
        controller->center = center;
    }};
    // The screen size is global, so it is put back for the tests that run afterwards.
    ~RotateAround() override { engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight); }
};

TEST_F(RotateAround, StartsAboveTheCentreAndSwingsWithTheFinger) {
    t.Step();
    EXPECT_EQ(controller->mode(), "RotateZ");
    EXPECT_EQ(controller->direction(), 1);
    EXPECT_NEAR(glm::distance(controller->transform().position(), Vector3(0, 5, 0)), 0, 1e-5);
    // The controller attaches itself to the centre, so turning the centre carries it round.
    EXPECT_EQ(controller->entity().parent(), center);

    auto& input = t.world.System<engine::InputSystem>();
    input.InjectPointerDown({540, 500});
    // The press needs its own frame to become the starting point from which the move is measured.
    t.Step();
    input.InjectPointerMove({648, 500});  // one unit: 1 x 90 x 0.5 = 45 degrees about forward
    t.Step();
    const Vector3 expected = math::AngleAxis(45, math::kForward) * Vector3(0, 5, 0);
    EXPECT_NEAR(glm::distance(controller->transform().position(), expected), 0, 1e-4);

    // Flips the direction and also returns the centre to the identity rotation, written here with
    // w first.
    controller->CW();
    EXPECT_EQ(controller->direction(), -1);
    EXPECT_EQ(center->transform().localRotation(), engine::Quaternion(1, 0, 0, 0)) << "reset";
}

}  // namespace
