/*
 * Forwards static sound calls to the audio system stored for the current world. Calls that make or
 * adjust sound are dropped unless that system is active, and a dropped play returns an empty
 * handle.
 */
#include "platform/audio/Audio.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/WorldLocal.h"

namespace engine {
namespace {

WorldLocal<AudioSystem*> systems;

}  // namespace

// A null world means the current one; a null system clears the entry.
void Audio::SetCurrent(AudioSystem* system, World* world) { systems.Of(world ? world : World::Current()) = system; }
AudioSystem* Audio::Current() { return *systems; }
bool Audio::Active() {
    AudioSystem* current = *systems;
    return current && current->active();
}

VoiceHandle Audio::Play(int clip, const PlayParams& params) { return Active() ? Current()->Play(clip, params) : VoiceHandle{}; }

VoiceHandle Audio::PlayAt(int clip, const PlayParams& params, Vector3 position) {
    return Active() ? Current()->PlayAt(clip, params, position) : VoiceHandle{};
}

void Audio::Sustain(uint64_t key, int clip, const PlayParams& params, const Vector3* position, float holdSeconds) {
    if (Active()) Current()->Sustain(key, clip, params, position, holdSeconds);
}

void Audio::SetBusVolume(AudioBus bus, float volume) {
    if (Active()) Current()->SetBusVolume(bus, volume);
}

void Audio::SetListener(Vector3 position, Vector3 right) {
    if (Active()) Current()->listener().Place(position, right);
}

void Audio::Pause(bool paused) {
    // Tests for a system rather than Active, so a pause made before sound is up is still recorded.
    if (AudioSystem* current = Current()) current->Pause(paused);
}

}  // namespace engine
