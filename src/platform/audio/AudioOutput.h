#pragma once
#include <string>

namespace engine {

class Mixer;

// Where the mixed sound goes: a sound device pulling frames from the mixer on its own
// thread. Implementations: SdlAudioOutput; tests use one that they pull by hand.
// Called from the main thread only.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Opens a 48 kHz stereo float device that pulls from `mixer` until Close. False with
    // `error` set when there is none.
    virtual bool Open(Mixer& mixer, std::string& error) = 0;
    virtual void Close() = 0;
    // The open device has gone away (a headset pulled).
    virtual bool Lost() = 0;
    // A device has come since the last call (a chance to open again).
    virtual bool DeviceAppeared() = 0;
};

}  // namespace engine
