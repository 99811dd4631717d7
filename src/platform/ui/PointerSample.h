#pragma once
#include "platform/core/Math.h"

namespace engine {

// One frame of the primary pointer, as the input system reports it: pixels, origin bottom left.
struct PointerSample {
    Vector2 position{0};
    bool pressed = false;
    bool held = false;
    bool released = false;
};

}  // namespace engine
