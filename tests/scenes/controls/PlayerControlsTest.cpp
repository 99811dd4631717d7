#include "scenes/controls/PlayerControls.h"

#include <gtest/gtest.h>

#include "cosmetics/ButtonEvent.h"
#include "movement/CarRig.h"
#include "movement/MovraStandardInput.h"
#include "movement/SteeringWheel.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/CarBody.h"
#include "platform/render/Screen.h"
#include "scenes/controls/CameraFollow.h"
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
    TestWorld t{[this](engine::Scene& s) {
        engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
        movement_test::AddGameManager(s);
        engine::Entity* root = s.CreateEntity("CarPlayer");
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
    MoveTo({480, 200});
    EXPECT_GT(parts.joystick->Horizontal(), 0.5f);
    EXPECT_NEAR(glm::distance(parts.marker->transform().position(), Vector3(5, 0, 0)), 0, 1e-3);
    t.StepSeconds(1.5);
    EXPECT_GT(glm::dot(body->transform().forward(), Vector3(1, 0, 0)), 0.95f) << "the car faces the stick's way";
    EXPECT_TRUE(parts.wheel->changepos) << "a joystick drag is not a wheel drag";
    EXPECT_EQ(parts.input->carController->motor, 1);
}

TEST_F(Controls, WheelTurnsUnderTheFingerAndTheGearButtonSelectsReverse) {
    t.Step(2);
    const Vector2 center(135, 165);
    Press(center + Vector2(0, 80));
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
    body->transform().SetPosition({10, 0, 10});
    t.StepSeconds(3);
    EXPECT_NEAR(glm::distance(camera->transform().position(), Vector3(10, 0, 10) + parts.cameraFollow->offset), 0, 0.01);
    EXPECT_GT(glm::dot(camera->transform().forward(), Vector3(0, 0, 1)), 0.3f) << "looks north, down at the car";
}

}  // namespace
