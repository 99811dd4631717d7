#include "platform/audio/SdlAudioOutput.h"

#include <SDL2/SDL.h>

#include "platform/audio/Mixer.h"

namespace engine {
namespace {

// 512 frames: 10.7 ms of latency, and a callback cheap enough for any phone.
constexpr Uint16 kBufferFrames = 512;

void Pull(void* user, Uint8* stream, int bytes) {
    static_cast<Mixer*>(user)->Render(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

// SDL calls event watches on the thread that posts the event (its hot-plug thread): only the
// flag is touched here; the frame reopens.
int Watch(void* appeared, SDL_Event* e) {
    if (e->type == SDL_AUDIODEVICEADDED && e->adevice.iscapture == 0) {
        static_cast<std::atomic<bool>*>(appeared)->store(true, std::memory_order_relaxed);
    }
    return 1;
}

}  // namespace

SdlAudioOutput::~SdlAudioOutput() {
    Close();
    if (watching_) SDL_DelEventWatch(Watch, &appeared_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioOutput::Open(Mixer& mixer, std::string& error) {
    Close();
    if (!subsystem_) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return false;
        }
        subsystem_ = true;
    }
    if (!watching_) {
        SDL_AddEventWatch(Watch, &appeared_);
        watching_ = true;
    }
    SDL_AudioSpec want{};
    want.freq = Mixer::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kBufferFrames;
    want.callback = Pull;
    want.userdata = &mixer;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to what the device takes, so the mixer always sees
    // 48 kHz stereo floats.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        error = SDL_GetError();
        return false;
    }
    appeared_.store(false, std::memory_order_relaxed);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioOutput::Close() {
    if (device_ == 0) return;
    // After SDL_Quit the device is already gone and must not be touched.
    if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_CloseAudioDevice(device_);
    device_ = 0;
}

bool SdlAudioOutput::Lost() {
    return device_ != 0 && SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED;
}

bool SdlAudioOutput::DeviceAppeared() { return appeared_.exchange(false, std::memory_order_relaxed); }

}  // namespace engine
