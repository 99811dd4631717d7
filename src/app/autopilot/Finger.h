#pragma once
#include "platform/core/Math.h"

namespace engine {
class InputSystem;
}

namespace app {

// The autopilot's one finger on the screen: presses, drags and lifts through the input
// system's injection queue, exactly as a touch (the left mouse button) arrives. Positions
// are screen pixels, origin bottom left. Each call takes effect at the next frame's input.
class Finger {
public:
    explicit Finger(engine::InputSystem& input) : input_(&input) {}

    bool down() const { return down_; }
    engine::Vector2 position() const { return position_; }

    void Press(engine::Vector2 at);
    // Moves a finger that is down; a lifted finger stays where it is.
    void MoveTo(engine::Vector2 at);
    void Lift();

private:
    engine::InputSystem* input_;
    engine::Vector2 position_{0, 0};
    bool down_ = false;
};

}  // namespace app
