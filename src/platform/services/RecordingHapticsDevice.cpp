/*
 * Keeps one counter per haptic preset and ignores values outside the preset range, so a bad cast
 * neither touches memory beyond the array nor adds to the total.
 */
#include "platform/services/RecordingHapticsDevice.h"

#include <cstddef>
#include <numeric>

namespace engine {
namespace {

bool IsPreset(HapticPreset preset) {
    int index = static_cast<int>(preset);
    return index >= 0 && index < kHapticPresetCount;
}

}  // namespace

void RecordingHapticsDevice::Play(HapticPreset preset) {
    if (IsPreset(preset)) ++counts_[static_cast<size_t>(preset)];
}

int RecordingHapticsDevice::Count(HapticPreset preset) const {
    return IsPreset(preset) ? counts_[static_cast<size_t>(preset)] : 0;
}

int RecordingHapticsDevice::Total() const { return std::accumulate(counts_.begin(), counts_.end(), 0); }

}  // namespace engine
