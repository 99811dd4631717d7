#pragma once

namespace game {

// Which axes a touch-follow controller moves its entity along.
enum class ControllerDirection { Horizontal = 0, Vertical = 1, Both = 2, Line = 3 };

}  // namespace game
