#include "platform/services/Haptics.h"

#include "platform/services/NullHapticsDevice.h"

namespace engine {
namespace {

HapticsDevice* currentDevice = nullptr;

}  // namespace

void Haptics::SetCurrent(HapticsDevice* device) { currentDevice = device; }

HapticsDevice& Haptics::Current() {
    static NullHapticsDevice fallback;
    return currentDevice != nullptr ? *currentDevice : fallback;
}

bool Haptics::Supported() { return Current().Supported(); }

void Haptics::Play(HapticPreset preset) { Current().Play(preset); }

}  // namespace engine
