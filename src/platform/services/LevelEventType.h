#pragma once

namespace engine {

// The level events the game reports, with their wire values.
enum class LevelEventType { Start = 0, Fail = 1, Complete = 2 };

}  // namespace engine
