#pragma once
#include "platform/core/Entity.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Script.h"

namespace game {

// Keeps the camera at a fixed world offset from the player's car, looking at it, after the
// car has moved for the frame. The camera never turns with the car, so screen up stays world
// +z: the joystick's directions (stick up = world +z) are the screen's directions.
class CameraFollow : public engine::Script {
public:
    engine::Ref<engine::Entity> target;
    engine::Vector3 offset{0, 16, -10};
    // Fraction of the remaining distance closed per second.
    float followRate = 6;

    void OnStart() override;
    void OnLateFrame() override;
    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace game
