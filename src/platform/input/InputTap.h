#pragma once
#include <vector>

#include "platform/input/InputEvent.h"

namespace engine {

// Sees a frame's input before it is applied: what the window sent and what was injected, in
// order. A recorder reads the events; a player replaces them with recorded ones. Called on
// the main thread inside the frame's ReadInput.
class InputTap {
public:
    virtual ~InputTap() = default;
    virtual void TapFrame(std::vector<InputEvent>& events) = 0;
};

}  // namespace engine
