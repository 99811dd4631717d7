#pragma once
#include <array>

#include "platform/services/HapticsDevice.h"

namespace engine {

// Counts what is played, per preset, for tests and headless match reports.
class RecordingHapticsDevice final : public HapticsDevice {
public:
    explicit RecordingHapticsDevice(bool supported = true) : supported_(supported) {}

    bool Supported() const override { return supported_; }
    // Counted even when unsupported, so a test sees a caller that forgot to ask.
    void Play(HapticPreset preset) override;

    void SetSupported(bool supported) { supported_ = supported; }
    int Count(HapticPreset preset) const;
    int Total() const;
    void Clear() { counts_.fill(0); }

private:
    bool supported_;
    std::array<int, kHapticPresetCount> counts_{};
};

}  // namespace engine
