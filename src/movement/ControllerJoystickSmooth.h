#pragma once
#include "movement/ControllerDirection.h"
#include "platform/core/Ref.h"
#include "platform/core/Script.h"
#include "platform/input/Joystick.h"

namespace game {

// A dynamic on-screen joystick moves and turns this entity directly (no car physics), every
// physics step while the game is in Play.
class ControllerJoystickSmooth : public engine::Script {
public:
    ControllerDirection controllerDirection = ControllerDirection::Both;
    engine::Ref<engine::Joystick> joystick;
    float moveSpeed = 10;
    float rotateSpeed = 10;
    // Half size of the area the Horizontal, Vertical and Line modes keep to.
    float range = 5;

    void OnPhysicsStep() override;
    void Fields(engine::FieldVisitor& v) override;

    // joystick = the first dynamic on-screen joystick of the scene.
    void FindJoystick();

private:
    void MoveTowards(const engine::Vector3& goal, float dt);
};

}  // namespace game
