#pragma once
#include "flow/GameSound.h"
#include "platform/audio/AudioClip.h"

namespace game {

// The recipes of the game's sound effects: tones and filtered noise, each normalised to
// its own peak (the bank sets how loud it plays).
class EffectSynth {
public:
    // An effect; an empty clip for the music loops (MusicSynth makes those).
    static engine::AudioClip Make(GameSound sound);
};

}  // namespace game
