/*
 * Checks a marker that circles a car at a distance of 5 in the direction of a joystick, and its
 * auto-drive mode. The holder is moved onto the car and the marker is offset from it, so the tests
 * compare world positions around (10, 0, 10). The basic fixture has the stick, the car and the
 * marker, and the auto-drive fixture adds the car controller and gear button that can end the
 * mode. Every change to the stick needs a frame before the marker shows it.
 */
#include "movement/JoyStickMovement.h"

#include <gtest/gtest.h>

#include <cmath>

#include "cosmetics/ButtonEvent.h"
#include "flow/Setting.h"
#include "platform/physics/CarController.h"
#include "support/TestWorld.h"

using engine::Vector2;
using engine::Vector3;
using game::JoyStickMovement;
using testing_support::TestWorld;

namespace {

// The function returns radians, and the values match atan2(h, v): straight up is 0, right is 90
// and left is -90. A centred stick gives 0, the same as straight up.
TEST(JoyStickMovementAngle, ZeroUpGrowingClockwise) {
    struct Case {
        float h, v, degrees;
    };
    for (const Case c : {Case{0, 0, 0}, Case{0, 1, 0}, Case{1, 0, 90}, Case{0, -1, 180}, Case{-1, 0, -90},
                         Case{1, 1, 45}, Case{-1, -1, -135}}) {
        EXPECT_NEAR(JoyStickMovement::StickAngle(c.h, c.v) * engine::math::kRadToDeg, c.degrees, 1e-4)
            << c.h << ", " << c.v;
    }
}

// A marker under its holder, circling a car at (10, 0, 10); the stick's base at (100, 100)
// with a 100-pixel range.
struct Marker : testing::Test {
    engine::Joystick* stick = nullptr;
    engine::Entity* holder = nullptr;
    engine::Entity* marker = nullptr;
    TestWorld t{[this](engine::Scene& s) {
        stick = s.CreateEntity("Stick")->Add<engine::Joystick>();
        stick->SetLayout({100, 100}, {0, 0, 400, 400});
        engine::Entity* car = s.CreateEntity("Car");
        car->transform().SetPosition({10, 0, 10});
        holder = s.CreateEntity("MarkerHolder");
        marker = s.CreateEntity("Marker", holder);
        // The height of 0.5 must survive the circling, which changes just x and z.
        marker->transform().SetLocalPosition({0, 0.5f, 0});
        auto* follow = marker->Add<JoyStickMovement>();
        follow->_joystick = stick;
        follow->target = car;
    }};
};

TEST_F(Marker, SitsAheadWhenReleasedAndFollowsTheStick) {
    t.Step();
    EXPECT_EQ(holder->transform().position(), Vector3(10, 0, 10));
    // A released stick puts the marker 5 units ahead along z: 10 + 5 = 15.
    EXPECT_NEAR(glm::distance(marker->transform().position(), Vector3(10, 0.5f, 15)), 0, 1e-4);

    // 100 pixels right of the base is full deflection, so the marker moves to x = 15 and returns
    // to z = 10.
    stick->OnPointerDown({200, 100});
    t.Step();
    EXPECT_NEAR(glm::distance(marker->transform().position(), Vector3(15, 0.5f, 10)), 0, 1e-4);

    stick->OnDrag({300, 300});  // clamped to the unit circle: 45 degrees
    t.StepSeconds(1);
    // Each axis gets 0.707 x 5 = 3.54, which puts the marker near (13.54, 0.5, 13.54).
    const Vector3 expected = Vector3(10, 0.5f, 10) + Vector3(std::sqrt(0.5f), 0, std::sqrt(0.5f)) * 5.0f;
    EXPECT_NEAR(glm::distance(marker->transform().position(), expected), 0, 1e-4);
    EXPECT_NEAR(engine::math::EulerAngles(marker->transform().rotation()).y, 45, 0.1);

    stick->OnDrag({100, 100});  // on the centre: released reading
    // Zero frame time together with a zero stick offset is where a division could produce NaN.
    t.Step(1, 0);
    EXPECT_FALSE(std::isnan(marker->transform().position().x));
    EXPECT_NEAR(glm::distance(marker->transform().position(), Vector3(10, 0.5f, 15)), 0, 1e-4);
}

}  // namespace

namespace {

// Auto-drive: a lifted finger leaves the marker where the stick last pointed, until the stick
// is touched again, the handbrake is pulled or the gear changes.
struct AutoDrive : Marker {
    engine::CarController* car = nullptr;
    game::ButtonEvent* gear = nullptr;
    JoyStickMovement* follow = nullptr;
    // Runs once the base fixture's world exists, so the two extra parts are added to the finished
    // scene and then connected to the marker's script.
    void SetUp() override {
        car = t.scene().CreateEntity("Controller")->Add<engine::CarController>();
        gear = t.scene().CreateEntity("Gear")->Add<game::ButtonEvent>();
        follow = marker->Get<JoyStickMovement>();
        follow->carController = car;
        follow->_buttonEvent = gear;
    }
    // Pushes the stick right, lets go and steps a frame.
    void SteerRightAndLift() {
        stick->OnPointerDown({100, 100});
        stick->OnDrag({200, 100});
        // A frame must pass while the stick still points right. Lifting at once would leave no
        // direction to remember.
        t.Step();
        stick->OnPointerUp();
        t.Step();
    }
    // Full right and straight ahead are the two positions the tests tell apart, 5 units from the
    // car on x or on z.
    bool MarkerRight() { return glm::distance(marker->transform().position(), Vector3(15, 0.5f, 10)) < 1e-3f; }
    bool MarkerAhead() { return glm::distance(marker->transform().position(), Vector3(10, 0.5f, 15)) < 1e-3f; }
};

TEST_F(AutoDrive, OffTheMarkerGoesBackAheadWhenTheFingerLifts) {
    // The setting is not written here, so this covers the behaviour with auto-drive left at its
    // default.
    SteerRightAndLift();
    EXPECT_TRUE(MarkerAhead());
    EXPECT_FALSE(follow->autoDriving());
}

TEST_F(AutoDrive, OnTheMarkerKeepsTheLastDirectionUntilATouchHandbrakeOrGear) {
    // Has to be on before the finger lifts, since that is the moment the direction is kept.
    game::WriteSetting(game::settings::AutoDrive, 1);
    SteerRightAndLift();
    t.StepSeconds(2);
    EXPECT_TRUE(MarkerRight()) << "still steering after the finger lifted";
    EXPECT_TRUE(follow->autoDriving());

    stick->OnPointerDown({100, 100});  // a touch on the stick's centre: the stick rules again
    t.Step();
    EXPECT_TRUE(MarkerAhead());
    EXPECT_FALSE(follow->autoDriving());
    // Ends the centre touch so that the next steer starts from a released stick.
    stick->OnPointerUp();
    t.Step();

    // Ending the mode drops the kept direction, so it has to be set up again before the next way
    // of ending it can be checked.
    SteerRightAndLift();
    car->handbrake = true;
    t.Step();
    EXPECT_TRUE(MarkerAhead()) << "the handbrake ends it";
    // Released first, or the brake would end the following auto-drive as well and hide the effect
    // of the gear change.
    car->handbrake = false;

    SteerRightAndLift();
    gear->GearChange();
    t.Step();
    EXPECT_TRUE(MarkerAhead()) << "a gear change ends it";
    // The marker must stay ahead on later frames too: the old direction does not come back by
    // itself.
    t.Step(3);
    EXPECT_TRUE(MarkerAhead());
}

}  // namespace
