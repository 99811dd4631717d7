#pragma once

namespace engine {

// Fixed: the base stays where it was laid out. Dynamic: the base jumps to where the finger
// lands inside the joystick's area and goes back on release.
enum class JoystickKind { Fixed = 0, Dynamic = 1 };

}  // namespace engine
