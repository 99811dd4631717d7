#include "platform/audio/Audio.h"

#include "platform/audio/AudioSystem.h"

namespace engine {
namespace {

AudioSystem* currentSystem = nullptr;

}  // namespace

void Audio::SetCurrent(AudioSystem* system) { currentSystem = system; }
AudioSystem* Audio::Current() { return currentSystem; }
bool Audio::Active() { return currentSystem && currentSystem->active(); }

VoiceHandle Audio::Play(int clip, const PlayParams& params) { return Active() ? currentSystem->Play(clip, params) : VoiceHandle{}; }

VoiceHandle Audio::PlayAt(int clip, const PlayParams& params, Vector3 position) {
    return Active() ? currentSystem->PlayAt(clip, params, position) : VoiceHandle{};
}

void Audio::Sustain(uint64_t key, int clip, const PlayParams& params, const Vector3* position, float holdSeconds) {
    if (Active()) currentSystem->Sustain(key, clip, params, position, holdSeconds);
}

void Audio::SetBusVolume(AudioBus bus, float volume) {
    if (Active()) currentSystem->SetBusVolume(bus, volume);
}

void Audio::SetListener(Vector3 position, Vector3 right) {
    if (Active()) currentSystem->listener().Place(position, right);
}

void Audio::Pause(bool paused) {
    if (currentSystem) currentSystem->Pause(paused);
}

}  // namespace engine
