/*
 * Routes haptics calls to the device registered for the current world, looked up on each call.
 * Worlds without one share a single NullHapticsDevice, so Current() still has an object to return.
 */
#include "platform/services/Haptics.h"

#include "platform/core/WorldLocal.h"
#include "platform/services/NullHapticsDevice.h"

namespace engine {
namespace {

WorldLocal<HapticsDevice*> devices;

}  // namespace

void Haptics::SetCurrent(HapticsDevice* device, World* world) { devices.Of(world ? world : World::Current()) = device; }

HapticsDevice& Haptics::Current() {
    static NullHapticsDevice fallback;
    HapticsDevice* device = *devices;
    return device != nullptr ? *device : fallback;
}

bool Haptics::Supported() { return Current().Supported(); }

void Haptics::Play(HapticPreset preset) { Current().Play(preset); }

}  // namespace engine
