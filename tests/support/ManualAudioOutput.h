#pragma once
#include <string>
#include <vector>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/Mixer.h"

namespace testing_support {

// A sound device that the test pulls by hand, and can pull out of the machine.
class ManualAudioOutput final : public engine::AudioOutput {
public:
    bool available = true;
    bool lost = false;
    bool appeared = false;
    int opens = 0;

    bool Open(engine::Mixer& mixer, std::string& error) override {
        if (!available) {
            error = "no device here";
            return false;
        }
        ++opens;
        mixer_ = &mixer;
        lost = false;
        return true;
    }
    void Close() override { mixer_ = nullptr; }
    bool Lost() override { return lost; }
    bool DeviceAppeared() override {
        const bool came = appeared;
        appeared = false;
        return came;
    }

    bool open() const { return mixer_ != nullptr; }
    // Renders `frames` stereo frames, as the device's thread would; silence when closed.
    std::vector<float> Pull(int frames) {
        std::vector<float> out(2 * static_cast<size_t>(frames), 0.0f);
        if (mixer_) mixer_->Render(out.data(), frames);
        return out;
    }

private:
    engine::Mixer* mixer_ = nullptr;
};

}  // namespace testing_support
