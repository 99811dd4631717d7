#pragma once

namespace engine {

// The vibration presets a haptics device plays.
enum class HapticPreset { LightImpact = 0, MediumImpact = 1, HeavyImpact = 2, Failure = 3, Success = 4 };

inline constexpr int kHapticPresetCount = 5;

}  // namespace engine
