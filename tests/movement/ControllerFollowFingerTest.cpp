/*
 * Checks how finger travel moves an indicator inside a limited area while the controlled entity
 * trails behind it. Pointer input goes through the input system, so each press or move is followed
 * by a frame before the result is read. The cases cover free travel, the edge of a rectangular
 * area and the edge of a round one.
 */
#include "movement/ControllerFollowFinger.h"

#include <gtest/gtest.h>

#include "platform/input/InputSystem.h"
#include "platform/render/Screen.h"
#include "support/TestWorld.h"

using engine::Vector2;
using engine::Vector3;
using game::ControllerDirection;
using game::ControllerFollowFinger;
using testing_support::TestWorld;

namespace {

// A controller and its indicator under the holder, on a 1080-pixel-wide screen.
struct FollowFinger : testing::Test {
    ControllerFollowFinger* controller = nullptr;
    engine::Entity* indicator = nullptr;
    engine::Entity* holder = nullptr;
    TestWorld t{[this](engine::Scene& s) {
        // Finger travel is scaled by screen width: 1080 pixels make 108 pixels one unit.
        engine::Screen::SetSize(1080, 1920);
        holder = s.CreateEntity("HolderPlayer");
        // Both are children of the holder, so their local positions share one frame of reference.
        engine::Entity* player = s.CreateEntity("Player", holder);
        indicator = s.CreateEntity("Indicator", holder);
        controller = player->Add<ControllerFollowFinger>();
        controller->indicatorChild = indicator;
    }};
    ~FollowFinger() override { engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight); }

    engine::InputSystem& input() { return t.world.System<engine::InputSystem>(); }
    Vector3 indicatorAt() const { return indicator->transform().localPosition(); }
};

TEST_F(FollowFinger, Travel108PixelsMovesTheIndicatorOneUnit) {
    controller->movementType = ControllerDirection::Both;
    input().InjectPointerDown({500, 500});
    t.Step();
    input().InjectPointerMove({608, 500});
    t.Step();
    EXPECT_NEAR(indicatorAt().x, 1, 1e-5);
    input().InjectPointerMove({608, 608});
    t.Step();
    // Vertical finger travel maps to z, and x keeps its earlier unit.
    EXPECT_NEAR(indicatorAt().z, 1, 1e-5);
    EXPECT_NEAR(indicatorAt().x, 1, 1e-5);
    const Vector3 own = controller->transform().localPosition();
    EXPECT_GT(own.x, 0) << "the entity follows";
    // Strictly between 0 and 1: the entity eases towards the indicator instead of jumping to it.
    EXPECT_LT(own.x, 1);
}

TEST_F(FollowFinger, RectangleEdgeReanchorsAfterTwoTenthsOfASecond) {
    input().InjectPointerDown({100, 500});
    t.Step();
    // 900 pixels would be 8.33 units, well beyond the range.
    input().InjectPointerMove({1000, 500});
    t.Step();
    EXPECT_FLOAT_EQ(indicatorAt().x, 5) << "clamped to the default range of 5";
    EXPECT_TRUE(controller->resetPending());
    t.StepSeconds(0.25);
    // 108 pixels back from the new anchor gives 5 - 1 = 4. Measured from the original press at
    // 100, the finger would still be 7.33 units out and the indicator would stay clamped at 5.
    input().InjectPointerMove({892, 500});
    t.Step();
    EXPECT_NEAR(indicatorAt().x, 4, 1e-4) << "dragging back moves it at once";
}

TEST_F(FollowFinger, CircleAreaProjectsOntoItsEdge) {
    controller->rangeType = ControllerFollowFinger::RangeType::ROUND;
    controller->movementType = ControllerDirection::Both;
    controller->unStop = true;
    input().InjectPointerDown({0, 0});
    t.Step();
    EXPECT_FALSE(controller->unStop) << "keep-moving mode is for rectangles along one axis";
    input().InjectPointerMove({6 * 108, 8 * 108});
    // An offset of (6, 8) units has length 10 and is scaled to the radius of 5, giving (3, 4).
    t.Step();
    EXPECT_NEAR(glm::distance(indicatorAt(), Vector3(3, 0, 4)), 0, 1e-4);
    EXPECT_TRUE(controller->resetPending());
}

}  // namespace
