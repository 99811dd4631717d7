#pragma once
#include "platform/services/HapticsDevice.h"

namespace engine {

// A device without haptics: unsupported, plays nothing.
class NullHapticsDevice final : public HapticsDevice {
public:
    bool Supported() const override { return false; }
    void Play(HapticPreset) override {}
};

}  // namespace engine
