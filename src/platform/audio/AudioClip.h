#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// A mono sound held as 16-bit samples: half the memory of floats, and the mixer turns them
// into floats as it reads. Owned by whoever made it; a voice only points at it, so a clip
// must outlive every voice that plays it.
struct AudioClip {
    std::vector<int16_t> samples;
    int sampleRate = 48000;

    float Seconds() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0; }
};

}  // namespace engine
