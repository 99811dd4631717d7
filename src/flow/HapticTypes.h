#pragma once

namespace game {

// The vibrations the game asks TapticManager for.
enum class HapticTypes { LightImpact = 0, MediumImpact = 1, HeavyImpact = 2, Failure = 3, Success = 4 };

}  // namespace game
