/*
 * Opens one SDL haptic device and plays each preset on it as a plain strength and duration. The
 * constructor takes the subsystem reference, then searches the devices; haptic_ stays null when
 * either step fails, which makes Play a no-op. The destructor gives both back in reverse order.
 */
#include "platform/input/SdlHapticsDevice.h"

#include <SDL.h>

#include <string>

#include "platform/core/Log.h"

namespace engine {
namespace {

struct Rumble {
    float strength;
    Uint32 milliseconds;
};

// A value outside the enumerators falls past the switch and gets the light impact.
Rumble RumbleOf(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::LightImpact: return {0.3f, 20};
        case HapticPreset::MediumImpact: return {0.55f, 35};
        case HapticPreset::HeavyImpact: return {1.0f, 50};
        case HapticPreset::Failure: return {0.9f, 200};
        case HapticPreset::Success: return {0.45f, 120};
    }
    return {0.3f, 20};
}

}  // namespace

SdlHapticsDevice::SdlHapticsDevice() {
    subsystem_ = SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0;
    if (!subsystem_) {
        Log::Info(std::string("Haptics: unsupported (") + SDL_GetError() + ")");
        return;
    }
    OpenFirstRumble();
    if (!haptic_) Log::Info("Haptics: no rumble device; unsupported");
}

SdlHapticsDevice::~SdlHapticsDevice() {
    // After SDL_Quit the device is already closed and must not be touched again.
    if (SDL_WasInit(SDL_INIT_HAPTIC) == 0) return;
    if (haptic_) SDL_HapticClose(static_cast<SDL_Haptic*>(haptic_));
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlHapticsDevice::Play(HapticPreset preset) {
    if (!haptic_) return;
    Rumble rumble = RumbleOf(preset);
    if (SDL_HapticRumblePlay(static_cast<SDL_Haptic*>(haptic_), rumble.strength, rumble.milliseconds) != 0) {
        Log::Debug(std::string("Haptics: rumble failed: ") + SDL_GetError());
    }
}

void SdlHapticsDevice::OpenFirstRumble() {
    const int count = SDL_NumHaptics();
    // SDL_NumHaptics is negative on error, so the loop then does not run. The search ends at the
    // first device kept.
    for (int i = 0; i < count && !haptic_; ++i) {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        if (!haptic) continue;
        if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
            haptic_ = haptic;
            const char* name = SDL_HapticName(i);
            Log::Info(std::string("Haptics: rumble on ") + (name ? name : "(unnamed device)"));
        } else {
            // Closes a device that cannot rumble, so only the one kept in haptic_ stays open.
            SDL_HapticClose(haptic);
        }
    }
}

}  // namespace engine
