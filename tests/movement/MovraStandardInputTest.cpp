/*
 * Checks how the player's car turns input into motor, steering, handbrake and boost, and how its
 * body turns towards a steering point. In forward gear the body is rotated towards the point and
 * steering is left alone; in reverse, steering comes from the wheel graphic and the body keeps its
 * heading. Outside play the car is held still, though the respawn key still works. The fixture
 * connects the car, wheel, gear button and marker, and tests that depend on physics step frames of
 * a chosen length.
 */
#include "movement/MovraStandardInput.h"

#include <gtest/gtest.h>

#include "CarRig.h"
#include "cosmetics/ButtonEvent.h"
#include "movement/SteeringWheel.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/CarBody.h"
#include "platform/physics/CarController.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/RectTransform.h"
#include "support/TestWorld.h"

using engine::Vector3;
using game::GameState;
using game::MovraStandardInput;
using testing_support::TestWorld;
namespace math = engine::math;

namespace {

// A frame with exactly one physics step.
constexpr float kOneStep = 0.021f;

// Steering is -0.6 times z up to a limit, then jumps to a full 0.8 with the opposite sign to z.
// The rows at 66 degrees (z = 0.545) and 67 degrees (z = 0.552) bracket that jump.
TEST(MovraStandardInputMath, ReverseSteeringFollowsTheWheelTurn) {
    struct Case {
        float degrees, steering;
    };
    // The wheel graphic's world rotation about the screen axis; z = sin(θ / 2).
    for (const Case c : {Case{90, -0.8f}, Case{30, -0.6f * 0.258819f}, Case{0, 0}, Case{-30, 0.6f * 0.258819f},
                         Case{-90, 0.8f}, Case{66, -0.6f * 0.544639f}, Case{67, -0.8f}}) {
        SCOPED_TRACE(c.degrees);
        // For a rotation about z alone, this quaternion component is the sine of half the angle,
        // so 30 degrees gives 0.2588.
        const float z = math::Euler(0, 0, c.degrees).z;
        EXPECT_NEAR(MovraStandardInput::ReverseSteering(z), c.steering, 1e-5);
    }
}

TEST(MovraStandardInputMath, AnglesMapIntoMinus180To180) {
    struct Case {
        double in, out;
    };
    // The range includes -180 but not 180, so 180 and 540 both give -180. Other values shift by
    // full turns: -190 + 360 = 170 and 359 - 360 = -1.
    for (const Case c : {Case{0, 0}, Case{179.5, 179.5}, Case{180, -180}, Case{540, -180}, Case{-190, 170},
                         Case{-720, 0}, Case{359, -1}}) {
        EXPECT_DOUBLE_EQ(MovraStandardInput::ConvertToMinus180To180(c.in), c.out) << c.in;
    }
}

// The player's car: a car controller on the root, the body turned towards a steering point,
// one wheel serving as both `circle` and `circle2`, and the gear button.
struct PlayerInput : testing::Test {
    MovraStandardInput* input = nullptr;
    engine::CarController* car = nullptr;
    game::SteeringWheel* wheel = nullptr;
    game::ButtonEvent* gear = nullptr;
    game::GameManager* manager = nullptr;
    engine::Entity* body = nullptr;
    engine::Entity* marker = nullptr;
    // Declared after the pointers it fills, since their null initialisers would otherwise run
    // later and erase them.
    TestWorld t{[this](engine::Scene& s) {
        manager = movement_test::AddGameManager(s);
        engine::Entity* root = s.CreateEntity("CarPlayer");
        // Takes child index 0 so that the body becomes child 1, the place CarRig.h describes for a
        // player's body.
        s.CreateEntity("Removed", root);
        body = s.CreateEntity("Body", root);
        car = root->Add<engine::CarController>();
        engine::Entity* wheelEntity = s.CreateEntity("Wheel");
        wheelEntity->Add<engine::RectTransform>();
        wheel = wheelEntity->Add<game::SteeringWheel>();
        gear = s.CreateEntity("Gear")->Add<game::ButtonEvent>();
        marker = s.CreateEntity("Marker");
        input = root->Add<MovraStandardInput>();
        input->body = body;
        input->carController = car;
        input->circle = wheelEntity;
        input->circle2 = wheelEntity;
        input->_buttonEvent = gear;
        input->target = marker;
    }};

    // Puts the marker 5 units from the origin, with 0 degrees along z and 90 along x. The body
    // stands at the origin, so this is also the yaw it needs to face the point.
    void SteeringPointAt(float degrees) {
        const float rad = degrees * math::kDegToRad;
        marker->transform().SetPosition(Vector3(std::sin(rad), 0, std::cos(rad)) * 5.0f);
    }
};

TEST_F(PlayerInput, ForwardGearTurnsTowardsThePointUnlessFacingIt) {
    engine::LogCapture log;
    // 18 and 19 degrees lie on either side of the 18.2 degree limit within which the body counts
    // as facing the point.
    SteeringPointAt(18);
    t.Step(1, kOneStep);
    EXPECT_EQ(body->transform().rotation(), engine::Quaternion(1, 0, 0, 0)) << "within 18.2 degrees";
    EXPECT_GT(log.Count("Transform is looking at the target!"), 0);
    EXPECT_EQ(car->motor, 1);

    // Drops the messages of the first half so that the zero count below applies to the second.
    log.Clear();
    SteeringPointAt(19);
    t.Step(1, kOneStep);
    EXPECT_EQ(log.Count("Transform is looking at the target!"), 0);
    const float yaw = math::EulerAngles(body->transform().rotation()).y;
    EXPECT_GT(yaw, 0.5f);
    // The bounds allow for different step lengths: a step of 0.02 s, for example, turns the body
    // by 19 x 0.04 = 0.76 degrees.
    EXPECT_LT(yaw, 19 * 0.1f) << "a slerp of 2 x step per physics step";
    EXPECT_EQ(car->motor, 1);
    EXPECT_EQ(car->steering, 0) << "forward gear leaves steering alone";

    // The direction to the point now has zero length, so there is nothing to turn towards.
    marker->transform().SetPosition(body->transform().position());
    const engine::Quaternion before = body->transform().rotation();
    t.Step();
    EXPECT_EQ(body->transform().rotation(), before) << "a steering point on the body gives no turn";
}

TEST_F(PlayerInput, ReverseGearSteersFromTheWheelRotation) {
    gear->GearChange();
    wheel->wheelAngle = -90;  // the graphic turns by +90 degrees about z
    // A wheel that is not held turns back towards zero, which would change the angle before it is
    // read.
    wheel->wheelBeingHeld = true;
    // Two frames, so that the graphic has been turned before the input reads it, whichever of the
    // two updates first.
    t.Step(2);
    EXPECT_EQ(car->motor, -1);
    EXPECT_NEAR(car->steering, -0.8f, 1e-5);
    wheel->wheelAngle = -30;
    t.Step(2);
    // The graphic is at +30 degrees, giving -0.6 x 0.2588 = -0.155.
    EXPECT_NEAR(car->steering, -0.155f, 1e-3);
    EXPECT_EQ(body->transform().rotation(), engine::Quaternion(1, 0, 0, 0)) << "reverse does not turn the body";
}

TEST_F(PlayerInput, OutsidePlayTheCarIsHeldStill) {
    SteeringPointAt(90);
    // Non-zero starting values make the zeros below proof that the pause writes them.
    car->motor = 1;
    car->steering = 0.5f;
    manager->gameState = GameState::Pause;
    t.Step(3);
    EXPECT_EQ(car->motor, 0);
    EXPECT_EQ(car->steering, 0);
    EXPECT_EQ(body->transform().rotation(), engine::Quaternion(1, 0, 0, 0));
}

TEST_F(PlayerInput, NotSteeringDrivesStraightAtFullThrottle) {
    SteeringPointAt(90);
    // This flag is how the wheel reports that the finger is not steering. The point at 90 degrees
    // would otherwise turn the body.
    wheel->changepos = false;
    // Left over on purpose: driving straight has to overwrite it.
    car->steering = 0.4f;
    t.Step();
    EXPECT_EQ(car->motor, 1);
    EXPECT_EQ(car->steering, 0);
    EXPECT_EQ(body->transform().rotation(), engine::Quaternion(1, 0, 0, 0)) << "no turn towards the point";
}

TEST_F(PlayerInput, HandbrakeAndBoostKeysPassThrough) {
    auto& keys = t.world.System<engine::InputSystem>();
    keys.InjectKeyDown("space");
    keys.InjectKeyDown("left shift");
    t.Step();
    EXPECT_TRUE(car->handbrake);
    EXPECT_EQ(car->boost, 1);
    keys.InjectKeyUp("space");
    keys.InjectKeyUp("left shift");
    t.Step();
    EXPECT_FALSE(car->handbrake);
    EXPECT_EQ(car->boost, 0);
}

// Builds its own world because it needs a paused game, a physics body and a trail, which the
// shared fixture lacks.
TEST(MovraStandardInputRespawn, RespawnKeyWorksOutsidePlayOnItsRisingEdge) {
    MovraStandardInput* input = nullptr;
    engine::Entity* body = nullptr;
    engine::TrailRenderer* trail = nullptr;
    TestWorld t([&](engine::Scene& s) {
        movement_test::AddGameManager(s, GameState::Pause);
        engine::Entity* root = s.CreateEntity("CarPlayer");
        body = s.CreateEntity("Body", root);
        body->transform().SetPosition({3, 0, 4});
        // The scene has no floor, so gravity would pull the body away from the positions compared
        // below.
        body->Add<engine::PhysicsBody>()->SetUseGravity(false);
        body->Add<engine::CarBody>();
        trail = body->Add<engine::TrailRenderer>();
        input = root->Add<MovraStandardInput>();
        input->carController = root->Add<engine::CarController>();
    });
    // Gives the script time to note the starting place (3, 0, 4) before the body is moved away
    // from it.
    t.Step(2, kOneStep);
    body->transform().SetPosition({20, 0, 20});
    t.Step(1, kOneStep);
    auto& keys = t.world.System<engine::InputSystem>();
    keys.InjectKeyDown("r");
    t.Step(2, kOneStep);
    EXPECT_NEAR(glm::distance(body->transform().position(), Vector3(3, 0, 4)), 0, 1e-3);
    // The old trail points must be dropped on respawn, or the ribbon would stretch from (20, 0,
    // 20) to the start.
    EXPECT_LE(trail->positionCount(), 1) << "no ribbon across the jump";
    // No key-up has been sent, so the key still counts as held, and moving the body again must not
    // bring it back.
    body->transform().SetPosition({20, 0, 20});
    t.Step(3, kOneStep);
    EXPECT_EQ(body->transform().position(), Vector3(20, 0, 20)) << "a held key respawns once";
}

TEST(MovraStandardInputReading, InputsReadInZeroToOne) {
    TestWorld t;
    auto& keys = t.world.System<engine::InputSystem>();
    // Axis indices start at 0 here while the names start at 1, so index 1 is read as "Joystick
    // Axis 2".
    keys.InjectGamepadAxis(1, -0.7f);
    keys.InjectKeyDown("r");
    t.Step();
    using Value = MovraStandardInput::InputValue;
    using Type = MovraStandardInput::InputType;
    EXPECT_EQ(MovraStandardInput::getInput(Value{Type::Axis, "Joystick Axis 2", false}), 0) << "negatives read 0";
    // Inverting turns -0.7 into 0.7 before negatives are cut off. For a key, inverting swaps 1 and
    // 0.
    EXPECT_NEAR(MovraStandardInput::getInput(Value{Type::Axis, "Joystick Axis 2", true}), 0.7f, 1e-5);
    EXPECT_EQ(MovraStandardInput::getInput(Value{Type::Key, "r", false}), 1);
    EXPECT_EQ(MovraStandardInput::getInput(Value{Type::Key, "r", true}), 0);
    // The key is down, but an input of type None ignores its name.
    EXPECT_EQ(MovraStandardInput::getInput(Value{Type::None, "r", false}), 0);
}

}  // namespace
