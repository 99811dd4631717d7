#pragma once
#include "platform/services/HapticsDevice.h"

namespace engine {

// Rumble through SDL's haptics: the first haptic device that can rumble, opened on
// construction. Without one (no device, no SDL haptics) it is unsupported and plays nothing.
// Owns the SDL haptics subsystem reference it took; destroy it before SDL_Quit. Main thread.
class SdlHapticsDevice final : public HapticsDevice {
public:
    SdlHapticsDevice();
    SdlHapticsDevice(const SdlHapticsDevice&) = delete;
    SdlHapticsDevice& operator=(const SdlHapticsDevice&) = delete;
    ~SdlHapticsDevice() override;

    bool Supported() const override { return haptic_ != nullptr; }
    // Starts the preset's rumble and returns at once; a new preset replaces one still playing.
    void Play(HapticPreset preset) override;

private:
    void OpenFirstRumble();

    bool subsystem_ = false;
    void* haptic_ = nullptr;
};

}  // namespace engine
