#pragma once
#include <string_view>

namespace game {

// A player setting: a saved key of its own with a default and an inclusive range. Settings
// are read at the point of use like every other key, through ReadSetting, so an edited or
// damaged value can never steer the game outside what the settings panel offers.
struct Setting {
    std::string_view key;
    int defaultValue;
    int min;
    int max;
};

// The saved value, or the default when it is missing. A value outside the range reads as
// the default: it is logged once as a warning and the key is reset, so it stays one line.
int ReadSetting(const Setting& setting);
// Saves value held to the setting's range.
void WriteSetting(const Setting& setting, int value);

namespace settings {

// Volumes in percent.
inline constexpr Setting EffectsVolume{"EffectsVolume", 80, 0, 100};
inline constexpr Setting MusicVolume{"MusicVolume", 60, 0, 100};
// 1: vibrations play (where a device has them).
inline constexpr Setting Haptics{"Haptics", 1, 0, 1};
// 1: the joystick, steering wheel and gear button are mirrored for the left thumb.
inline constexpr Setting LeftHanded{"LeftHanded", 0, 0, 1};
// 0 small, 1 medium, 2 large on-screen controls.
inline constexpr Setting ControlSize{"ControlSize", 1, 0, 2};
// 1: the car keeps driving towards the last steering point when the finger lifts.
inline constexpr Setting AutoDrive{"AutoDrive", 0, 0, 1};
// 1: cars, health bars, standings and markers carry a letter or shape beside their colour.
inline constexpr Setting ColourBlind{"ColourBlind", 0, 0, 1};
// 1: no camera shake.
inline constexpr Setting ReducedMotion{"ReducedMotion", 0, 0, 1};
// 1: the frame-rate read-out is shown.
inline constexpr Setting ShowFps{"ShowFps", 0, 0, 1};

}  // namespace settings
}  // namespace game
