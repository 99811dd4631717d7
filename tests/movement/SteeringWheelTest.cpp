/*
 * Checks an on-screen steering wheel that turns by the change in pointer angle around its centre.
 * Press, drag and release events are passed straight to the wheel, while stepping frames handles
 * the return to zero, the published axis value and the drag timer. The timer also depends on the
 * finger state in the input system, so those tests inject a matching press there. Angles start at
 * 0 straight up and grow clockwise, and the previous pointer angle carries over from one event to
 * the next.
 */
#include "movement/SteeringWheel.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/input/VirtualInput.h"
#include "support/TestWorld.h"

using engine::PointerEvent;
using engine::Vector2;
using game::SteeringWheel;
using testing_support::TestWorld;

namespace {

const Vector2 kCenter{500, 500};

PointerEvent At(Vector2 position, bool dragging = false) {
    PointerEvent e;
    e.position = position;
    e.isDragging = dragging;
    return e;
}

// A wheel with its centre at kCenter (no layout: the centre stays where the test puts it).
struct Wheel : testing::Test {
    SteeringWheel* wheel = nullptr;
    TestWorld t{[this](engine::Scene& s) {
        wheel = s.CreateEntity("Wheel")->Add<SteeringWheel>();
        // The tests place the pointer relative to this point, and an arbitrary centre away from
        // the origin also shows that offsets are taken from it.
        wheel->centerPoint = kCenter;
    }};
    engine::InputSystem& input() { return t.world.System<engine::InputSystem>(); }

    // Presses at `from` and drags through `path`, one event per point.
    void Turn(Vector2 from, std::initializer_list<Vector2> path) {
        // The press sets the previous pointer angle from which the first drag is measured.
        PointerEvent down = At(from);
        wheel->OnPointerDown(down);
        for (Vector2 p : path) {
            PointerEvent e = At(p, true);
            wheel->OnPointerDrag(e);
        }
    }
};

TEST_F(Wheel, DragAccumulatesSignedAngleAndWrapsPast360) {
    // A quarter turn clockwise from the top to the right.
    Turn(kCenter + Vector2(0, 100), {kCenter + Vector2(100, 100), kCenter + Vector2(100, 0)});
    // The two drags add 45 degrees each.
    EXPECT_NEAR(wheel->Angle(), 90, 1e-3);
    EXPECT_NEAR(wheel->_rotWheel, 90, 1e-3);

    // Pointer on the right of the centre: the angle grows by the change of pointer angle.
    struct Case {
        float before, previousPointer, pointer, after;
    };
    // 350 + 20 = 370 wraps to 10, and -350 - 20 = -370 wraps to -10, while 280 + 20 = 300 stays
    // below a full turn and is kept.
    for (const Case c : {Case{350, 90, 110, 10}, Case{-350, 110, 90, -10}, Case{280, 90, 110, 300}}) {
        SCOPED_TRACE(c.before);
        wheel->wheelAngle = c.before;
        wheel->wheelPrevAngle = c.previousPointer;
        const float rad = c.pointer * engine::math::kDegToRad;
        // Sine goes to x and cosine to y because the angle is measured clockwise from the top.
        PointerEvent e = At(kCenter + Vector2(std::sin(rad), std::cos(rad)) * 100.0f, true);
        wheel->OnPointerDrag(e);
        EXPECT_NEAR(wheel->wheelAngle, c.after, 1e-3);
    }
    // 300 degrees is not clamped and publishes 1.5.
    wheel->wheelBeingHeld = true;
    t.Step();
    // The value is the angle divided by the maximum steering angle, here 300 / 200.
    EXPECT_FLOAT_EQ(wheel->Value(), 1.5f);
    EXPECT_FLOAT_EQ(engine::VirtualInput::GetAxis("Horizontal"), 1.5f);
}

TEST_F(Wheel, KnobAngleIsClampedAndEndsAtTheLastDeltaOnRelease) {
    // 150 + 45 = 195 exceeds the knob's limit and is cut to 160.
    wheel->_rotWheel = 150;
    wheel->wheelPrevAngle = 90;
    PointerEvent e = At(kCenter + Vector2(100, -100), true);  // 135 degrees: +45
    wheel->OnPointerDrag(e);
    EXPECT_FLOAT_EQ(wheel->_rotWheel, 160);
    PointerEvent up = At(kCenter + Vector2(100, -1000), true);
    // Release applies one last drag: the pointer has gone from 135 to about 174.29 degrees, which
    // leaves the knob at 39.29.
    wheel->OnPointerUp(up);
    EXPECT_NEAR(wheel->_rotWheel, 174.29f - 135, 0.01) << "reset to 0, then the last delta";
    EXPECT_FALSE(wheel->wheelBeingHeld);
}

TEST_F(Wheel, DeadZoneKeepsAngleButTracksPreviousAngle) {
    Turn(kCenter + Vector2(0, 100), {kCenter + Vector2(19, 0)});
    EXPECT_FLOAT_EQ(wheel->Angle(), 0) << "19 px from the centre";
    // The skipped drag must still update this, or the next one would be measured from the top and
    // add its movement too.
    EXPECT_NEAR(wheel->wheelPrevAngle, 90, 1e-3);
    PointerEvent e = At(kCenter + Vector2(0, -20), true);
    wheel->OnPointerDrag(e);
    // The pointer goes from 90 to 180 degrees, a change of 90. With no offset to the right, that
    // change is subtracted.
    EXPECT_NEAR(wheel->Angle(), -90, 1e-3) << "exactly 20 px counts (left side: the delta subtracts)";
}

TEST_F(Wheel, PointerOnTheCentreGivesAngleZero) {
    // The offset has zero length here, so the angle must not come from dividing by it.
    EXPECT_EQ(SteeringWheel::PointerAngle(kCenter, kCenter), 0);
    Turn(kCenter, {kCenter, kCenter});
    EXPECT_EQ(wheel->Angle(), 0);
    EXPECT_FALSE(std::isnan(wheel->wheelPrevAngle));
}

TEST_F(Wheel, ReleasedWheelReturnsAtReleaseSpeedWithoutOvershoot) {
    wheel->wheelAngle = 100;
    float previous = 100;
    int frames = 0;
    // The frame limit ends the loop if the wheel fails to reach zero.
    while (wheel->Angle() != 0 && frames < 100) {
        t.Step();
        ++frames;
        const float step = previous - wheel->Angle();
        // The last step is left out because it is cut short at zero: after 17 full steps of 5.83
        // degrees about 0.83 remain.
        if (wheel->Angle() != 0) {
            EXPECT_NEAR(step, 350.0f / 60.0f, 1e-3);
        }
        EXPECT_GE(wheel->Angle(), 0);
        previous = wheel->Angle();
    }
    EXPECT_EQ(frames, 18) << "100 / 350 s is 17.1 frames";
    t.Step(1, 0);
    EXPECT_EQ(wheel->Angle(), 0);

    wheel->wheelAngle = 30;
    t.Step(3, 0);
    EXPECT_EQ(wheel->Angle(), 30) << "zero frame time does not move it";
    // The angle is still 30, so this would divide a non-zero value by zero.
    wheel->maximumSteeringAngle = 0;
    t.Step();
    EXPECT_EQ(wheel->Value(), 0) << "no division by a zero maximum";
}

TEST_F(Wheel, StillFingerKeepsSteeringAndLongDragPausesIt) {
    const Vector2 p = kCenter + Vector2(0, 100);
    // The wheel's own event does not tell it that the finger stays down on later frames; the input
    // system does.
    input().InjectPointerDown(p);
    PointerEvent down = At(p);
    wheel->OnPointerDown(down);
    t.StepSeconds(5);
    EXPECT_TRUE(wheel->changepos) << "a finger held still steers indefinitely";

    PointerEvent drag = At(p + Vector2(30, 0), true);
    wheel->OnPointerDrag(drag);
    // 1/64 s frames add up to exactly 1 s.
    t.Step(64, 1.0f / 64);
    EXPECT_EQ(wheel->timer, 1.0f);
    EXPECT_TRUE(wheel->changepos) << "1.0 s of dragging";
    t.Step(1, 0.001f);
    EXPECT_FALSE(wheel->changepos) << "just over 1.0 s";

    input().InjectPointerUp(p);
    t.Step();
    EXPECT_FALSE(wheel->drag);
    EXPECT_FALSE(wheel->changepos) << "stays false until a frame with the finger down and still";
}

TEST_F(Wheel, PressElsewhereAfterAWheelDragIsNotAWheelDrag) {
    const Vector2 p = kCenter + Vector2(0, 100);
    Turn(p, {p + Vector2(50, 0)});
    PointerEvent up = At(p + Vector2(50, 0), true);
    // Must end the drag state, or the timer would go on running during the next press even though
    // it belongs to another control.
    wheel->OnPointerUp(up);
    // The next press lands on another control: the wheel gets no event for it.
    input().InjectPointerDown({900, 200});
    // Twice the drag limit, so a drag flag left set would have paused steering by now.
    t.StepSeconds(2);
    EXPECT_TRUE(wheel->changepos);
    EXPECT_EQ(wheel->timer, 0);
}

}  // namespace
