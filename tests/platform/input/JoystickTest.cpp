/*
 * Checks how an on-screen stick turns finger positions into a direction, and when it lets go of
 * the finger. The fixture puts one stick in a world with its base at (100, 100) and a handle range
 * of 50, and most tests call the pointer handlers directly, without stepping frames. A value is
 * the finger's offset from the base divided by the range, limited to length 1. The later tests
 * cover deactivation, lookup through the input system and copying.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Joystick.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

class JoystickTest : public ::testing::Test {
protected:
    void SetUp() override {
        entity = t.scene().CreateEntity("Stick");
        stick = entity->Add<Joystick>();
        stick->handleRange = 50;
        stick->SetLayout({100, 100}, ScreenRect{0, 0, 400, 300});
    }
    void ExpectValue(Vector2 expected) {
        EXPECT_NEAR(stick->Horizontal(), expected.x, 1e-5f);
        EXPECT_NEAR(stick->Vertical(), expected.y, 1e-5f);
        EXPECT_FALSE(std::isnan(stick->Horizontal()) || std::isnan(stick->Vertical()));
    }

    TestWorld t;
    Entity* entity = nullptr;
    Joystick* stick = nullptr;
};

TEST_F(JoystickTest, FixedStickValuesAreClampedToTheUnitCircle) {
    // The value on each axis when the finger is far out on the diagonal: (500, 500) is shortened
    // to length 1, which leaves about 0.707 per axis.
    const float d = std::sqrt(0.5f);
    struct Case {
        // For example, (100, 60) lies 40 below the base, and -40 / 50 gives -0.8. The finger at
        // -1e30 is there because its squared offset overflows a float, and the result must still
        // be -1.
        Vector2 finger, value;
    } cases[] = {
        {{125, 100}, {0.5f, 0}},  {{150, 100}, {1, 0}},   {{400, 100}, {1, 0}}, {{100, 60}, {0, -0.8f}},
        {{500, 500}, {d, d}},     {{100, 100}, {0, 0}},   {{-1e30f, 100}, {-1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.finger.x << "," << c.finger.y);
        stick->OnPointerDown({100, 100});
        stick->OnDrag(c.finger);
        ExpectValue(c.value);
        EXPECT_EQ(stick->basePosition(), Vector2(100, 100));
        EXPECT_LE(glm::length(stick->Direction()), 1.0f + 1e-6f);
        stick->OnPointerUp();
        ExpectValue({0, 0});
    }
}

TEST_F(JoystickTest, PressMovesTheHandleAtOnceAndReleaseCentresIt) {
    stick->OnPointerDown({100, 125});
    ExpectValue({0, 0.5f});
    EXPECT_EQ(stick->handlePosition(), Vector2(100, 125));
    stick->OnPointerUp();
    EXPECT_FALSE(stick->held());
    EXPECT_EQ(stick->handlePosition(), Vector2(100, 100));
    stick->OnDrag({150, 100});  // drags without a press are ignored
    ExpectValue({0, 0});
}

TEST_F(JoystickTest, DynamicBaseJumpsToTheFingerInsideItsArea) {
    stick->kind = JoystickKind::Dynamic;
    stick->OnPointerDown({300, 200});
    EXPECT_EQ(stick->basePosition(), Vector2(300, 200));
    // The base has moved under the finger, so the press itself gives no direction. Only the drag
    // of 50 upwards does.
    ExpectValue({0, 0});
    stick->OnDrag({300, 250});
    ExpectValue({0, 1});
    stick->OnPointerUp();
    EXPECT_EQ(stick->basePosition(), Vector2(100, 100));

    stick->OnPointerDown({900, 100});  // outside the area: the base stays on its edge
    // The finger's x of 900 is limited to the area's edge at 400. It is then 500 away from the
    // base, which gives a full push to the right.
    EXPECT_EQ(stick->basePosition(), Vector2(400, 100));
    ExpectValue({1, 0});
}

TEST_F(JoystickTest, DeadZoneAndDegenerateSettingsNeverProduceNaN) {
    stick->deadZone = 0.2f;
    stick->OnPointerDown({105, 100});
    ExpectValue({0, 0});
    stick->OnDrag({120, 100});
    // 20 / 50 is 0.4 and is passed on as it is, not rescaled to start from the dead zone's edge.
    // The press at 105 gave 0.1, inside the zone of 0.2.
    ExpectValue({0.4f, 0});

    for (float range : {0.0f, -5.0f, NAN}) {
        stick->handleRange = range;
        stick->OnDrag({150, 150});
        ExpectValue({0, 0});
    }
    // Back to a valid range, so the zeros below can come only from the finger's NaN and infinite
    // positions.
    stick->handleRange = 50;
    stick->OnDrag({NAN, 100});
    ExpectValue({0, 0});
    stick->OnDrag({INFINITY, 100});
    ExpectValue({0, 0});
}

TEST_F(JoystickTest, DeactivationReleasesAndInactiveSticksIgnorePresses) {
    stick->OnPointerDown({150, 100});
    entity->SetActive(false);
    EXPECT_FALSE(stick->held());
    ExpectValue({0, 0});
    stick->OnPointerDown({150, 100});
    ExpectValue({0, 0});
    // Activating the stick again does not bring the old press back; it takes a new one.
    entity->SetActive(true);
    stick->OnPointerDown({150, 100});
    ExpectValue({1, 0});
}

TEST_F(JoystickTest, SystemFindsTheFirstActiveStickOfAKind) {
    InputSystem& input = t.world.System<InputSystem>();
    EXPECT_EQ(input.FindJoystick(JoystickKind::Dynamic), nullptr);
    EXPECT_EQ(input.FindJoystick(JoystickKind::Fixed), stick);

    Entity* second = t.scene().CreateEntity("Dynamic");
    auto* dynamic = second->Add<Joystick>();
    dynamic->kind = JoystickKind::Dynamic;
    EXPECT_EQ(input.FindJoystick(JoystickKind::Dynamic), dynamic);
    second->SetActive(false);
    EXPECT_EQ(input.FindJoystick(JoystickKind::Dynamic), nullptr);

    Destroy(entity);
    // Destruction is deferred to the end of the frame, so the lookup is tried only after a step.
    t.Step();
    EXPECT_EQ(input.FindJoystick(JoystickKind::Fixed), nullptr);
}

TEST_F(JoystickTest, CopiesKeepSettingsButNotTheFinger) {
    stick->kind = JoystickKind::Dynamic;
    stick->deadZone = 0.1f;
    stick->OnPointerDown({200, 200});
    // Copied while the stick is held and its base has jumped to (200, 200). The copy must start
    // released, with its base at the rest position.
    Entity* copy = Instantiate(*entity);
    auto* copied = copy->Get<Joystick>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->kind, JoystickKind::Dynamic);
    EXPECT_EQ(copied->handleRange, 50);
    EXPECT_EQ(copied->deadZone, 0.1f);
    EXPECT_EQ(copied->restPosition(), Vector2(100, 100));
    EXPECT_FALSE(copied->held());
    EXPECT_EQ(copied->basePosition(), Vector2(100, 100));
}

}  // namespace
