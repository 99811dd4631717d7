#pragma once
#include "platform/core/Entity.h"
#include "platform/core/Ref.h"
#include "platform/core/Script.h"
#include "platform/input/Joystick.h"

namespace game {

// On the steering marker: every frame, in every game state, moves the marker's parent to
// `target` and puts the marker distanceFromParent away from it in the direction the joystick
// points (stick up = world +z, clockwise from there), turning it to face that way. A released
// stick puts the marker straight ahead along +z.
class JoyStickMovement : public engine::Script {
public:
    engine::Ref<engine::Joystick> _joystick;
    engine::Ref<engine::Entity> target;
    float rotationSpeed = 50;
    float distanceFromParent = 5;

    void OnFrame() override;
    void Fields(engine::FieldVisitor& v) override;

    // Radians, 0 for a stick pointing up (or released), growing clockwise.
    static float StickAngle(float horizontal, float vertical);
};

}  // namespace game
