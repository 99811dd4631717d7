#pragma once
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/input/Joystick.h"
#include "platform/physics/CarController.h"

namespace game {

class ButtonEvent;
class CameraFollow;
class MovraStandardInput;
class SteeringWheel;

// The arena's controls for a phone held in portrait, and their wiring to the player's car.
// For the lead's arena scene: call Build once, after the player car exists.
//   - a dynamic joystick over the lower right of the screen: the steering marker circles
//     the car 5 units out in the stick's direction (screen up = world +z, as the camera
//     never turns) and the car turns towards it, driving on at full throttle;
//   - the steering wheel at the lower left: `circle` and `circle2` of the car input, so a
//     long drag on it lets the car run straight, and in reverse gear its turn steers;
//   - the gear button above the wheel (ButtonEvent): reverse, to back away after a ram;
//   - ControlLayout on the canvas: the sides swap for the left hand, the size follows the
//     player's setting.
// On desktop the mouse is the finger; space (handbrake), left shift (boost) and r (respawn)
// work as the car input reads them.
class PlayerControls {
public:
    struct Parts {
        engine::Entity* canvas = nullptr;
        SteeringWheel* wheel = nullptr;
        engine::Joystick* joystick = nullptr;
        ButtonEvent* gear = nullptr;
        engine::Entity* marker = nullptr;
        MovraStandardInput* input = nullptr;
        CameraFollow* cameraFollow = nullptr;
    };

    // `carRoot` gets the car input; `body` is the body it turns (and the camera follows);
    // `camera` (may be null) gets the follow script.
    static Parts Build(engine::Scene& scene, engine::Entity& carRoot, engine::Entity& body,
                       engine::CarController& car, engine::Entity* camera);

private:
    static engine::Entity* AddElement(engine::Scene& scene, engine::Entity& parent, const char* name,
                                      engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                                      const char* sprite);
    static SteeringWheel* BuildWheel(engine::Scene& scene, engine::Entity& canvas);
    static engine::Joystick* BuildJoystick(engine::Scene& scene, engine::Entity& canvas);
    static ButtonEvent* BuildGearButton(engine::Scene& scene, engine::Entity& canvas);
};

}  // namespace game
