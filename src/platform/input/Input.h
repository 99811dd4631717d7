#pragma once
#include <string_view>

#include "platform/core/Math.h"

namespace engine {

// What scripts read of the current world's input (its InputSystem), fixed for the frame at
// its ReadInput. Without a current world everything reads as released and zero.
// Button 0 is the primary pointer: the first touch or the left mouse button.
class Input {
public:
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    // Pixels, origin bottom left; z is 0.
    static Vector3 mousePosition();
    static int touchCount();

    // Key names: "space", "left shift", "return", "escape", "up", "a", "7", ...
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    // "Jump", "Submit", "Cancel", "Fire1".
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    // "Horizontal", "Vertical", "Mouse X", "Mouse Y", "Joystick Axis 1", "Joystick Axis 2".
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    // The window lost focus or the app went to the background this frame.
    static bool focusLostThisFrame();
};

}  // namespace engine
