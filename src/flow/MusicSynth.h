#pragma once
#include "platform/audio/AudioClip.h"

namespace game {

// The two music loops, sequenced from notes: eight bars each, seamless when looped.
class MusicSynth {
public:
    // Unhurried, in C major: the garage.
    static engine::AudioClip Garage();
    // Driving, in A minor, with drums: the arena.
    static engine::AudioClip Arena();
};

}  // namespace game
