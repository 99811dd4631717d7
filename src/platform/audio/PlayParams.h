#pragma once
#include "platform/audio/AudioBus.h"

namespace engine {

// How one voice plays its clip. Values outside their ranges are held to them when played.
struct PlayParams {
    // Linear gain, 0..4.
    float volume = 1;
    // Playback rate; 2 is an octave up. 0.05..8.
    float pitch = 1;
    // -1 full left .. 1 full right; equal-power.
    float pan = 0;
    // Seconds of silence before the clip starts (a burst spread over time).
    float delay = 0;
    // A full mixer takes the voice of the lowest priority at or below this one.
    int priority = 0;
    // A voice group (0..Mixer::kGroups-1) caps its own voices; -1: none.
    int group = -1;
    bool loop = false;
    AudioBus bus = AudioBus::Effects;
};

}  // namespace engine
