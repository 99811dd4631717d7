/*
 * Builds a bare car with the player's controls and works them through injected pointer events,
 * checking the steering point, wheel, gear, camera and layout. The pointer helpers inject one
 * event and then step a frame, so its effect can be read as soon as they return. Build hands back
 * the created pieces in parts, through which the cases read state. Cases step at least once before
 * they measure, and the layout case changes saved settings while running and expects the next step
 * to apply them.
 */
#include "scenes/controls/PlayerControls.h"

#include <gtest/gtest.h>

#include "cosmetics/ButtonEvent.h"
#include "cosmetics/CameraFollow.h"
#include "flow/Setting.h"
#include "movement/CarRig.h"
#include "movement/ControlLayout.h"
#include "movement/MovraStandardInput.h"
#include "movement/SteeringWheel.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/CarBody.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"
#include "support/TestWorld.h"

using engine::Vector2;
using engine::Vector3;
using game::PlayerControls;
using testing_support::TestWorld;

namespace {

// The player's car in Play with the portrait controls, on the default 540 x 960 screen
// (half the reference: one canvas unit is half a pixel).
struct Controls : testing::Test {
    PlayerControls::Parts parts;
    engine::Entity* body = nullptr;
    engine::Entity* camera = nullptr;
    // Declared after the members its callback fills; were they below it, their own initialisers
    // would run later and wipe what was stored.
    TestWorld t{[this](engine::Scene& s) {
        // The size is shared by the whole process, so it is set here before the controls are built
        // rather than relied on.
        engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
        movement_test::AddGameManager(s);
        engine::Entity* root = s.CreateEntity("CarPlayer");
        // Created before the body so that the body becomes child 1, the place it has on the real
        // player car.
        s.CreateEntity("Removed", root);
        body = s.CreateEntity("Body", root);
        auto* car = root->Add<engine::CarController>();
        camera = s.CreateEntity("Camera");
        parts = PlayerControls::Build(s, *root, *body, *car, camera);
    }};
    engine::InputSystem& input() { return t.world.System<engine::InputSystem>(); }
    void Press(Vector2 at) {
        input().InjectPointerDown(at);
        t.Step();
    }
    void MoveTo(Vector2 at) {
        input().InjectPointerMove(at);
        t.Step();
    }
    void Release(Vector2 at) {
        input().InjectPointerUp(at);
        t.Step();
    }
};

TEST_F(Controls, JoystickPutsTheSteeringPointWhereTheStickPointsAndTheCarTurns) {
    t.Step(2);
    EXPECT_NEAR(glm::distance(parts.marker->transform().position(), Vector3(0, 0, 5)), 0, 1e-4) << "released: ahead";
    Press({400, 200});
    // A drag of 80 pixels to the right, 160 canvas units. The steering point should swing from 5
    // units ahead of the car to 5 units at its right.
    MoveTo({480, 200});
    EXPECT_GT(parts.joystick->Horizontal(), 0.5f);
    EXPECT_NEAR(glm::distance(parts.marker->transform().position(), Vector3(5, 0, 0)), 0, 1e-3);
    t.StepSeconds(1.5);
    // A dot product above 0.95 means the car is within about 18 degrees of the stick's direction.
    EXPECT_GT(glm::dot(body->transform().forward(), Vector3(1, 0, 0)), 0.95f) << "the car faces the stick's way";
    EXPECT_TRUE(parts.wheel->changepos) << "a joystick drag is not a wheel drag";
    EXPECT_EQ(parts.input->carController->motor, 1);
}

TEST_F(Controls, WheelTurnsUnderTheFingerAndTheGearButtonSelectsReverse) {
    t.Step(2);
    // The wheel sits at (270, 330) canvas units from the bottom left corner, which is (135, 165)
    // pixels at half scale. The gear's (270, 680) becomes (135, 340) in the same way.
    const Vector2 center(135, 165);
    Press(center + Vector2(0, 80));
    // The finger goes clockwise on a circle of about 80 pixels, from the top through 45 degrees to
    // the right, a quarter turn in two moves.
    MoveTo(center + Vector2(57, 57));
    MoveTo(center + Vector2(80, 0));
    EXPECT_NEAR(parts.wheel->Angle(), 90, 1.0);
    Release(center + Vector2(80, 0));
    EXPECT_FALSE(parts.wheel->wheelBeingHeld);

    EXPECT_FALSE(parts.gear->inverseGear);
    Press({135, 340});
    Release({135, 340});
    EXPECT_TRUE(parts.gear->inverseGear);
    t.Step(2, 0.021f);
    EXPECT_EQ(parts.input->carController->motor, -1) << "reverse gear drives backwards";
}

TEST_F(Controls, CameraKeepsItsOffsetWithoutTurning) {
    t.Step();
    // The body jumps there at once; the three seconds that follow give the camera time to catch
    // up.
    body->transform().SetPosition({10, 0, 10});
    t.StepSeconds(3);
    EXPECT_NEAR(glm::distance(camera->transform().position(), Vector3(10, 0, 10) + parts.cameraFollow->offset), 0, 0.01);
    EXPECT_GT(glm::dot(camera->transform().forward(), Vector3(0, 0, 1)), 0.3f) << "looks north, down at the car";
}

}  // namespace

namespace {

engine::RectTransform& RectOf(engine::Component* c) { return *c->entity().Get<engine::RectTransform>(); }

// The settings lay the controls out: sides swapped for the left hand, sizes by the chosen size,
// also when changed during the match.
TEST_F(Controls, LeftHandedMirrorsTheWheelGearAndStickAndTheSizeScalesThem) {
    t.Step();
    engine::RectTransform& wheel = RectOf(parts.wheel);
    engine::RectTransform& gear = RectOf(parts.gear);
    engine::RectTransform& area = RectOf(parts.joystick);
    // Taken as copies, because the references above follow the live layout and would show the
    // mirrored values later on.
    const Vector2 wheelAt = wheel.anchoredPosition, gearAt = gear.anchoredPosition;
    EXPECT_EQ(wheel.anchorMin, Vector2(0, 0));
    EXPECT_EQ(wheelAt, Vector2(270, 330));
    EXPECT_EQ(gearAt, Vector2(270, 680));
    // The stick's area is the right half of its parent and the lowest 45 percent of its height.
    EXPECT_EQ(area.anchorMin, Vector2(0.5f, 0));
    EXPECT_EQ(area.anchorMax, Vector2(1, 0.45f));

    game::WriteSetting(game::settings::LeftHanded, 1);
    t.Step();
    EXPECT_EQ(wheel.anchorMin, Vector2(1, 0));
    // Mirroring moves the anchor to the right edge and negates x, so 270 in from the left becomes
    // 270 in from the right at the same height.
    EXPECT_EQ(wheel.anchoredPosition, Vector2(-wheelAt.x, wheelAt.y));
    EXPECT_EQ(gear.anchorMin, Vector2(1, 0));
    EXPECT_EQ(gear.anchoredPosition, Vector2(-gearAt.x, gearAt.y));
    EXPECT_EQ(area.anchorMin, Vector2(0, 0));
    EXPECT_EQ(area.anchorMax, Vector2(0.5f, 0.45f));
    // The mirrored gear button still works under the finger, now at the lower right.
    Press({540 - 135, 340});
    Release({540 - 135, 340});
    EXPECT_TRUE(parts.gear->inverseGear);

    // The order matters: going from 0.8 straight to 1.25 shows that the scale applies to the base
    // size. Were it applied to the current size, 0.8 x 1.25 would give 1.0 instead.
    for (const auto& [size, scale] : {std::pair{0, 0.8f}, std::pair{2, 1.25f}, std::pair{1, 1.0f}}) {
        game::WriteSetting(game::settings::ControlSize, size);
        t.Step();
        EXPECT_EQ(wheel.sizeDelta, game::ControlLayout::kWheelSize * scale) << size;
        EXPECT_EQ(gear.sizeDelta, game::ControlLayout::kGearSize * scale) << size;
        EXPECT_GE(gear.sizeDelta.x, 120) << "a touch target of at least 120 units";
        // The anchor is at the right edge here, so -x is the distance from that edge to the
        // wheel's centre, and taking off half the width leaves the gap. With the centre 270 in,
        // the wheel may be up to 420 wide.
        EXPECT_GE(-wheel.anchoredPosition.x - wheel.sizeDelta.x / 2, 60 - 1e-3) << "clear of the screen's edge";
    }
}

}  // namespace
