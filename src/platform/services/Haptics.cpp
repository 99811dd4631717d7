#include "platform/services/Haptics.h"

#include "platform/services/NullHapticsDevice.h"

namespace engine {
namespace {

HapticsDevice* current = nullptr;

}  // namespace

void Haptics::SetCurrent(HapticsDevice* device) { current = device; }

HapticsDevice& Haptics::Current() {
    static NullHapticsDevice fallback;
    return current != nullptr ? *current : fallback;
}

bool Haptics::Supported() { return Current().Supported(); }

void Haptics::Play(HapticPreset preset) { Current().Play(preset); }

}  // namespace engine
