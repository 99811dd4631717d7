#include "platform/audio/Audio.h"

#include "platform/audio/AudioSystem.h"

namespace engine {
namespace {

AudioSystem* current = nullptr;

}  // namespace

void Audio::SetCurrent(AudioSystem* system) { current = system; }
AudioSystem* Audio::Current() { return current; }
bool Audio::Active() { return current && current->active(); }

VoiceHandle Audio::Play(int clip, const PlayParams& params) { return Active() ? current->Play(clip, params) : VoiceHandle{}; }

VoiceHandle Audio::PlayAt(int clip, const PlayParams& params, Vector3 position) {
    return Active() ? current->PlayAt(clip, params, position) : VoiceHandle{};
}

void Audio::Sustain(uint64_t key, int clip, const PlayParams& params, const Vector3* position, float holdSeconds) {
    if (Active()) current->Sustain(key, clip, params, position, holdSeconds);
}

void Audio::SetBusVolume(AudioBus bus, float volume) {
    if (Active()) current->SetBusVolume(bus, volume);
}

void Audio::SetListener(Vector3 position, Vector3 right) {
    if (Active()) current->listener().Place(position, right);
}

void Audio::Pause(bool paused) {
    if (current) current->Pause(paused);
}

}  // namespace engine
