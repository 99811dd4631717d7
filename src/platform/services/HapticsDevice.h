#pragma once
#include "platform/services/HapticPreset.h"

namespace engine {

// A device that can vibrate. Implementations: the SDL-backed one in the input module,
// NullHapticsDevice and RecordingHapticsDevice. Main thread only.
class HapticsDevice {
public:
    virtual ~HapticsDevice() = default;
    virtual bool Supported() const = 0;
    // Plays the preset; does nothing where haptics are unsupported. Never blocks.
    virtual void Play(HapticPreset preset) = 0;
};

}  // namespace engine
