#pragma once
#include "platform/services/HapticPreset.h"

namespace engine {

class World;

class HapticsDevice;

// Static access to the current world's haptics device for game scripts. With no current
// device, a null device answers: unsupported, plays nothing. Main thread only.
class Haptics {
public:
    // The device is not owned, and is the current world's (or `world`'s) only; pass nullptr before it is destroyed.
    static void SetCurrent(HapticsDevice* device, World* world = nullptr);
    static HapticsDevice& Current();

    static bool Supported();
    static void Play(HapticPreset preset);
};

}  // namespace engine
