#pragma once
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/input/KeyCode.h"

namespace engine {

enum class InputEventType : uint8_t {
    MouseDown,
    MouseMove,
    MouseUp,
    TouchDown,
    TouchMove,
    TouchUp,
    KeyDown,
    KeyUp,
    GamepadAxis,
    // Everything held is let go, so nothing sticks.
    ReleaseAll,
    // The window lost focus or the app is going to the background: ReleaseAll, and the
    // frame reports it (a match pauses).
    FocusLost,
};

// One raw input happening, as queued by the SDL source or by injection and applied at the
// next ReadInput. Positions are screen pixels with the origin at the bottom left.
struct InputEvent {
    InputEventType type = InputEventType::MouseMove;
    // Mouse button (0 left, 1 right, 2 middle), finger id, or gamepad axis index.
    int64_t id = 0;
    Vector2 position{0, 0};
    KeyCode key = KeyCode::None;
    float value = 0;
};

}  // namespace engine
