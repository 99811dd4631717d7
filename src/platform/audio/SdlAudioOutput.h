#pragma once
#include <atomic>
#include <cstdint>

#include "platform/audio/AudioOutput.h"

namespace engine {

// The default sound device through SDL's audio subsystem, pulling from the mixer in SDL's
// callback. Takes a reference on SDL's audio subsystem while alive and watches SDL's events
// for devices coming and going; destroy it before SDL_Quit. Main thread.
class SdlAudioOutput final : public AudioOutput {
public:
    SdlAudioOutput() = default;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;
    ~SdlAudioOutput() override;

    bool Open(Mixer& mixer, std::string& error) override;
    void Close() override;
    bool Lost() override;
    bool DeviceAppeared() override;

private:
    bool subsystem_ = false;
    bool watching_ = false;
    uint32_t device_ = 0;
    std::atomic<bool> appeared_{false};
};

}  // namespace engine
