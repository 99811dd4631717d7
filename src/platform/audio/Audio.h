#pragma once
#include <cstdint>

#include "platform/audio/AudioBus.h"
#include "platform/audio/PlayParams.h"
#include "platform/audio/VoiceHandle.h"
#include "platform/core/Math.h"

namespace engine {

class World;

class AudioSystem;

// Static access to the current world's sound for game scripts. Without an audio system, or
// before its device and clips are up (every headless run), each call returns at once and
// plays nothing. Clips are named by their index in the set given to AudioSystem::SetClips.
// Main thread only; never allocates.
class Audio {
public:
    // The system is not owned, and is the current world's (or `world`'s) only; the system itself sets and clears this.
    static void SetCurrent(AudioSystem* system, World* world = nullptr);
    static AudioSystem* Current();
    static bool Active();

    static VoiceHandle Play(int clip, const PlayParams& params);
    static VoiceHandle PlayAt(int clip, const PlayParams& params, Vector3 position);
    // See AudioSystem::Sustain.
    static void Sustain(uint64_t key, int clip, const PlayParams& params, const Vector3* position, float holdSeconds);
    // 0..1.
    static void SetBusVolume(AudioBus bus, float volume);
    // Where arena sounds are heard from: the camera's position and right direction.
    static void SetListener(Vector3 position, Vector3 right);
    // The pause menu's switch: the world's sounds hold where they are (and new ones are
    // dropped) until resumed; interface sounds and music play on.
    static void Pause(bool paused);
};

}  // namespace engine
