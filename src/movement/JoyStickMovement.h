#pragma once
#include "platform/core/Entity.h"
#include "platform/core/Ref.h"
#include "platform/core/Script.h"
#include "platform/input/Joystick.h"
#include "platform/physics/CarController.h"

namespace game {

class ButtonEvent;

// On the steering marker: every frame, in every game state, moves the marker's parent to
// `target` and puts the marker distanceFromParent away from it in the direction the joystick
// points (stick up = world +z, clockwise from there), turning it to face that way. A released
// stick puts the marker straight ahead along +z, unless the player's auto-drive setting is on:
// then the marker keeps the stick's last direction until the stick is touched again, the
// handbrake is pulled or the gear is changed.
class JoyStickMovement : public engine::Script {
public:
    engine::Ref<engine::Joystick> _joystick;
    engine::Ref<engine::Entity> target;
    float rotationSpeed = 50;
    float distanceFromParent = 5;
    // What ends an auto-drive: the car's handbrake and the gear button. Either may be empty.
    engine::Ref<engine::CarController> carController;
    engine::Ref<ButtonEvent> _buttonEvent;

    void OnFrame() override;
    void Fields(engine::FieldVisitor& v) override;

    // Radians, 0 for a stick pointing up (or released), growing clockwise.
    static float StickAngle(float horizontal, float vertical);

    bool autoDriving() const { return autoDriving_; }

private:
    float SteeringAngle();
    bool InReverse() const;

    float lastAngle_ = 0;
    bool wasHeld_ = false;
    bool autoDriving_ = false;
    bool gearAtLift_ = false;
};

}  // namespace game
