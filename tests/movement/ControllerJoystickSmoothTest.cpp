/*
 * Checks an entity moved by an on-screen joystick in two modes: along a line, and freely in the
 * plane. The stick is pressed and dragged through its own handlers, then frames are stepped and
 * the entity's position is read.
 */
#include "movement/ControllerJoystickSmooth.h"

#include <gtest/gtest.h>

#include <cmath>

#include "CarRig.h"
#include "support/TestWorld.h"

using engine::Vector3;
using game::ControllerDirection;
using game::ControllerJoystickSmooth;
using testing_support::TestWorld;

namespace {

// A dynamic stick with its base at (100, 100) and a 100-pixel range, moving an entity at
// (1, 0, 1).
struct JoystickSmooth : testing::Test {
    ControllerJoystickSmooth* controller = nullptr;
    engine::Joystick* stick = nullptr;
    TestWorld t{[this](engine::Scene& s) {
        movement_test::AddGameManager(s);
        stick = s.CreateEntity("Stick")->Add<engine::Joystick>();
        // Set before FindJoystick runs, since that call looks for a joystick of this kind.
        stick->kind = engine::JoystickKind::Dynamic;
        stick->SetLayout({100, 100}, {100, 100, 0, 0});
        engine::Entity* moved = s.CreateEntity("Moved");
        moved->transform().SetPosition({1, 0, 1});
        controller = moved->Add<ControllerJoystickSmooth>();
        controller->FindJoystick();
    }};
    Vector3 position() const { return controller->transform().position(); }
};

TEST_F(JoystickSmooth, FindsTheDynamicJoystick) { EXPECT_EQ(controller->joystick, stick); }

TEST_F(JoystickSmooth, LineModeHeadsForTheRangeEdgeOrTheOrigin) {
    controller->controllerDirection = ControllerDirection::Line;
    stick->OnPointerDown({100, 200});  // straight up: H is exactly 0
    t.StepSeconds(0.5);
    EXPECT_EQ(position(), Vector3(1, 0, 1)) << "stays while a value is exactly 0";

    stick->OnDrag({200, 200});  // 45 degrees
    // Short enough to catch the entity still on its way. Starting on the diagonal and heading for
    // the origin, it must keep x equal to z.
    t.StepSeconds(0.05);
    const Vector3 p = position();
    EXPECT_LT(glm::length(p), std::sqrt(2.0f)) << "towards the origin";
    EXPECT_NEAR(p.x, p.z, 1e-5);

    // A sideways offset of 2 pixels is enough to make H non-zero, so unlike the exact vertical
    // above, this moves the entity.
    stick->OnDrag({102, 200});  // nearly straight up
    t.StepSeconds(2);
    EXPECT_NEAR(position().z, 5, 1e-4) << "to the range edge";
}

TEST_F(JoystickSmooth, BothModeMovesAlongTheStickAndHoldsAtRest) {
    controller->controllerDirection = ControllerDirection::Both;
    // No touch yet: a resting stick must leave the entity where it is.
    t.StepSeconds(0.5);
    EXPECT_EQ(position(), Vector3(1, 0, 1));
    stick->OnPointerDown({200, 100});
    t.StepSeconds(0.5);
    EXPECT_GT(position().x, 2);
    // The resting phase had no direction to face, and a NaN produced there would still be in the
    // rotation now.
    EXPECT_FALSE(std::isnan(controller->transform().rotation().w));
}

}  // namespace
