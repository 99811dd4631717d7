/*
 * Checks the path from injected input events to the values that game code reads through Input.
 * Injected events wait in a queue until a frame is stepped; that frame turns them into edges, held
 * states, positions and axes, which the static Input functions read from the current world. The
 * fixture owns a fresh TestWorld for each test, so nothing held in one test carries over to
 * another. Most tests inject, call Frame and then read, and skipping the frame would show the old
 * state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

struct PointerSnapshot {
    bool pressed, held, released;
};

class InputSystemTest : public ::testing::Test {
protected:
    InputSystem& input() { return t.world.System<InputSystem>(); }
    void Frame() { t.Step(); }
    // Reads all three states of button 0 together. Touches are checked through it too, since the
    // first finger drives the same pointer.
    static PointerSnapshot Pointer() {
        return {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)};
    }
    static void ExpectPointer(bool pressed, bool held, bool released) {
        PointerSnapshot p = Pointer();
        EXPECT_EQ(p.pressed, pressed);
        EXPECT_EQ(p.held, held);
        EXPECT_EQ(p.released, released);
    }

    TestWorld t;
};

TEST_F(InputSystemTest, PointerEdgesLastOneFrameAndHeldSpansFrames) {
    input().InjectPointerDown({10, 20});
    ExpectPointer(false, false, false);  // queued until the next ReadInput
    Frame();
    ExpectPointer(true, true, false);
    EXPECT_EQ(Input::mousePosition(), Vector3(10, 20, 0));
    Frame();
    ExpectPointer(false, true, false);
    input().InjectPointerMove({40, 60});
    Frame();
    ExpectPointer(false, true, false);
    EXPECT_EQ(Input::mousePosition(), Vector3(40, 60, 0));
    // The pointer moved by (30, 40), and the mouse axes report a tenth of that. With no move in
    // the next frame they fall back to 0.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 4.0f);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    input().InjectPointerUp({41, 61});
    Frame();
    // In the release frame the button is no longer held, and the position is the one carried by
    // the release event.
    ExpectPointer(false, false, true);
    EXPECT_EQ(Input::mousePosition(), Vector3(41, 61, 0));
    Frame();
    ExpectPointer(false, false, false);
}

TEST_F(InputSystemTest, PressAndReleaseInOneFrameShowBothEdges) {
    input().InjectPointerDown({5, 5});
    input().InjectPointerUp({5, 5});
    Frame();
    // A tap shorter than a frame still shows both edges, though it never reads as held.
    ExpectPointer(true, false, true);
    Frame();
    ExpectPointer(false, false, false);

    input().InjectTouchDown(7, {1, 1});
    input().InjectTouchUp(7, {2, 2});
    Frame();
    ExpectPointer(true, false, true);
    EXPECT_EQ(Input::touchCount(), 1);  // a touch that ended this frame still counts
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputSystemTest, OnlyTheFirstTouchDrivesThePointer) {
    input().InjectTouchDown(1, {100, 100});
    input().InjectTouchDown(2, {500, 500});
    Frame();
    EXPECT_EQ(Input::mousePosition(), Vector3(100, 100, 0));
    EXPECT_EQ(Input::touchCount(), 2);

    input().InjectTouchMove(2, {600, 600});
    input().InjectPointerMove({900, 900});  // the mouse cannot take over either
    Frame();
    EXPECT_EQ(Input::mousePosition(), Vector3(100, 100, 0));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);

    input().InjectTouchUp(1, {110, 100});
    Frame();
    ExpectPointer(false, false, true);
    EXPECT_EQ(Input::mousePosition(), Vector3(110, 100, 0));

    // The second finger, still down, does not become primary by moving or lifting.
    input().InjectTouchMove(2, {700, 700});
    input().InjectTouchUp(2, {700, 700});
    Frame();
    ExpectPointer(false, false, false);
    EXPECT_EQ(Input::mousePosition(), Vector3(110, 100, 0));

    // With all fingers lifted, the next one to land becomes the primary finger.
    input().InjectTouchDown(3, {300, 50});
    Frame();
    ExpectPointer(true, true, false);
    EXPECT_EQ(Input::mousePosition(), Vector3(300, 50, 0));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);  // a new touch starts where it lands
}

TEST_F(InputSystemTest, SingleTouchModeIgnoresFurtherFingers) {
    // Set before the first touch, because the second finger is turned away when it lands. Its
    // later move then has no effect, even once the first finger has lifted.
    t.world.multiTouchEnabled = false;
    input().InjectTouchDown(1, {10, 10});
    input().InjectTouchDown(2, {20, 20});
    Frame();
    EXPECT_EQ(Input::touchCount(), 1);
    input().InjectTouchUp(1, {10, 10});
    input().InjectTouchMove(2, {30, 30});
    Frame();
    ExpectPointer(false, false, true);
    EXPECT_EQ(Input::mousePosition(), Vector3(10, 10, 0));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputSystemTest, KeyNamesMapToKeys) {
    for (const char* name : {"space", "left shift", "r", "w", "a", "s", "d", "up", "down", "left", "right",
                             "escape", "return", "z", "0", "9"}) {
        SCOPED_TRACE(name);
        input().InjectKeyDown(name);
        Frame();
        EXPECT_TRUE(Input::GetKeyDown(name));
        EXPECT_TRUE(Input::GetKey(name));
        EXPECT_FALSE(Input::GetKeyUp(name));
        Frame();
        EXPECT_FALSE(Input::GetKeyDown(name));
        EXPECT_TRUE(Input::GetKey(name));
        // Released before the next name is tried, so each key is tested alone.
        input().InjectKeyUp(name);
        Frame();
        EXPECT_TRUE(Input::GetKeyUp(name));
        EXPECT_FALSE(Input::GetKey(name));
    }
    EXPECT_FALSE(Input::GetKey("left ctrl"));
}

TEST_F(InputSystemTest, UnknownNamesReadFalseAndAreLoggedOnce) {
    LogCapture log;
    input().InjectKeyDown("hyperspace");
    Frame();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Input::GetKey("hyperspace"));
        EXPECT_EQ(Input::GetAxis("Sideways"), 0.0f);
    }
    // One error for the key name and one for the axis name, despite the injection and three rounds
    // of reads.
    EXPECT_EQ(log.CountAtLeast(LogLevel::Error), 2);
}

TEST_F(InputSystemTest, ButtonsReadTheirKeysAndThePointer) {
    input().InjectKeyDown("space");
    input().InjectPointerDown({1, 1});
    Frame();
    // Jump follows the space key and Fire1 the pointer, while nothing pressed here belongs to
    // Cancel.
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    EXPECT_TRUE(Input::GetButton("Fire1"));
    EXPECT_FALSE(Input::GetButton("Cancel"));
}

TEST_F(InputSystemTest, HorizontalAxisSmoothsAndSnapsOnReversal) {
    input().InjectKeyDown("d");
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    // The axis moves towards its target by 3 per second, so by 0.05 per frame. Ten frames give
    // 0.5, and twenty more would give 1.5 but stop at 1.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 3.0f / 60.0f, 1e-6);
    t.Step(9);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-5);
    t.Step(20);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);

    input().InjectKeyUp("d");
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 1.0f - 3.0f / 60.0f, 1e-6);

    input().InjectKeyDown("left");
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
    // The value was still 0.95. Reversing direction first drops it to 0 and then takes one step of
    // 0.05, instead of easing down through 0.90.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -3.0f / 60.0f, 1e-6);
    input().InjectKeyDown("right");  // both directions held cancel out
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
}

TEST_F(InputSystemTest, VerticalAxisReadsWAndS) {
    input().InjectKeyDown("w");
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 1.0f);
    // Both events fall in one frame, so the raw axis goes from 1 to -1 without a frame at 0.
    input().InjectKeyUp("w");
    input().InjectKeyDown("down");
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), -1.0f);
    EXPECT_LT(Input::GetAxis("Vertical"), 0.0f);
}

TEST_F(InputSystemTest, GamepadAxesHaveADeadZoneAndRejectGarbage) {
    EXPECT_EQ(Input::GetAxis("Joystick Axis 1"), 0.0f);
    struct Case {
        // Values past the dead zone pass through unscaled (0.5 stays 0.5), 0.1 falls inside it, 7
        // is clamped to 1, and NaN and infinity read as 0.
        float injected, read;
    } cases[] = {{0.5f, 0.5f}, {-1.0f, -1.0f}, {0.1f, 0.0f}, {7.0f, 1.0f}, {NAN, 0.0f}, {INFINITY, 0.0f}};
    for (const Case& c : cases) {
        // Injected axes count from 0 and names count from 1, so index 1 is read as "Joystick Axis
        // 2" and "Joystick Axis 1" stays at 0.
        input().InjectGamepadAxis(1, c.injected);
        input().InjectGamepadAxis(5, c.injected);
        Frame();
        EXPECT_EQ(Input::GetAxis("Joystick Axis 2"), c.read) << c.injected;
        EXPECT_EQ(Input::GetAxis("Joystick Axis 1"), 0.0f);
    }
}

TEST_F(InputSystemTest, ReleaseAllLetsGoOfEverythingHeld) {
    input().InjectKeyDown("a");
    input().InjectPointerDown({3, 3});
    Frame();
    input().Inject({InputEventType::ReleaseAll});
    Frame();
    EXPECT_TRUE(Input::GetKeyUp("a"));
    EXPECT_FALSE(Input::GetKey("a"));
    ExpectPointer(false, false, true);
    // One frame of "a" had moved the axis by only 0.05, so one frame back is enough to reach 0.
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

TEST_F(InputSystemTest, AFloodOfInjectedEventsIsCappedAndLogged) {
    LogCapture log;
    // The 500 moves over the limit and the press below are all dropped, yet only one warning is
    // logged. Stepping a frame empties the queue, and presses are accepted again.
    for (size_t i = 0; i < InputSystem::kMaxQueuedEvents + 500; ++i) input().InjectPointerMove({1, 1});
    input().InjectPointerDown({2, 2});  // dropped: the queue is full
    EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 1);
    Frame();
    ExpectPointer(false, false, false);
    input().InjectPointerDown({2, 2});
    Frame();
    ExpectPointer(true, true, false);
}

TEST(InputFacade, ReadsNothingWithoutAWorld) {
    // Uses no fixture, since its TestWorld would be a current world. Each read must then return
    // its neutral value.
    ASSERT_EQ(World::Current(), nullptr);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(InputFacade, ReadsTheCurrentWorld) {
    TestWorld a;
    TestWorld b;
    a.world.System<InputSystem>().InjectKeyDown("space");
    a.Step();
    b.Step();
    // The static functions read b at this point, where no key was injected. Only MakeCurrent
    // brings the key held in a into view.
    EXPECT_FALSE(Input::GetKey("space"));
    a.world.MakeCurrent();
    EXPECT_TRUE(Input::GetKey("space"));
}

}  // namespace
