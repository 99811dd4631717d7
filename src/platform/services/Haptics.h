#pragma once
#include "platform/services/HapticPreset.h"

namespace engine {

class HapticsDevice;

// Static access to the current world's haptics device for game scripts. With no current
// device, a null device answers: unsupported, plays nothing. Main thread only.
class Haptics {
public:
    // The device is not owned; pass nullptr before it is destroyed.
    static void SetCurrent(HapticsDevice* device);
    static HapticsDevice& Current();

    static bool Supported();
    static void Play(HapticPreset preset);
};

}  // namespace engine
