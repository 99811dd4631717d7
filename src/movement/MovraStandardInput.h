#pragma once
#include <string>

#include "platform/core/Entity.h"
#include "platform/core/Ref.h"
#include "platform/core/Script.h"
#include "platform/input/Joystick.h"
#include "platform/physics/CarController.h"

namespace game {

class ButtonEvent;
class SteeringWheel;

// The player car's input. In Play the motor stays on and, while the wheel on `circle2`
// reports steering, the body turns towards the steering point `target` (forward gear) or the
// car reverses with the wheel's turn as steering (reverse gear, `_buttonEvent.inverseGear`).
// While the wheel on `circle` reports steering, handbrake and boost come from their keys;
// otherwise the car drives straight at full throttle. Outside Play the car is held still; the
// respawn key works in every state.
class MovraStandardInput : public engine::Script {
public:
    enum class InputType { None = 0, Axis = 1, RawAxis = 2, Key = 3, Button = 4 };

    // One input reading: a named axis, key or button of the platform's input.
    struct InputValue {
        InputType type = InputType::None;
        std::string name;
        bool invert = false;
    };

    static constexpr float kFacingDot = 0.95f;
    static constexpr float kTurnRate = 2;

    engine::Ref<engine::Entity> basiceff;
    engine::Ref<engine::Entity> body;
    engine::Ref<engine::Joystick> _joystick;
    engine::Ref<engine::Entity> circle;
    engine::Ref<engine::CarController> carController;
    bool enableInput = true;
    InputValue forwardInput{InputType::Axis, "Joystick Axis 2", false};
    InputValue reverseInput{InputType::Axis, "Joystick Axis 2", true};
    InputValue steerRightInput{InputType::Axis, "Joystick Axis 1", false};
    InputValue steerLeftInput{InputType::Axis, "Joystick Axis 1", true};
    InputValue handbrakeInput{InputType::Key, "space", false};
    InputValue boostInput{InputType::Key, "left shift", false};
    InputValue respawnInput{InputType::Key, "r", false};

private:
    float respawnPreviousValue = 0;

public:
    float convertedAngle = 0;
    bool check = false;
    engine::Ref<ButtonEvent> _buttonEvent;
    engine::Ref<engine::Entity> circle2;
    float deltaRotationCount = 0;
    engine::Ref<engine::Entity> target;

    void OnPhysicsStep() override;
    void OnFrame() override;
    void Fields(engine::FieldVisitor& v) override;

    // In [0, 1]: the reading, negated when inverted, negatives read as 0.
    static float getInput(const InputValue& input);
    // Maps an angle in degrees into [−180, 180).
    static double ConvertToMinus180To180(double angle);
    // The reverse-gear steering for the z part of the wheel's world rotation quaternion.
    static float ReverseSteering(float rotationZ);

private:
    void Respawn();
    void SteerTowardsTarget(float dt);
    bool Reports(const engine::Ref<engine::Entity>& wheelHolder) const;
    bool InReverse() const;
};

}  // namespace game
