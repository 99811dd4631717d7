/*
 * Keeps a ring of six samples per bot, taken at least a second apart, and flags a bot when none of
 * them lies a car length from the oldest.
 */
#include "app/lab/StuckBotWatch.h"

#include <algorithm>

namespace app {

void StuckBotWatch::Reset(size_t bots, float carLength) {
    carLength_ = carLength;
    tracks_.assign(bots, Track{});
    flags_.clear();
    count_ = 0;
    flags_.reserve(64);
}

void StuckBotWatch::See(size_t bot, engine::Vector2 position, bool alive, double time, bool inContact) {
    if (bot >= tracks_.size()) return;
    Track& t = tracks_[bot];
    if (!alive || inContact) {
        t = Track{};
        return;
    }
    // Adding kSamples first keeps the unsigned index from wrapping below zero: next 0 gives 5.
    const size_t last = (t.next + kSamples - 1) % kSamples;
    if (t.count > 0 && time - t.time[last] < 1) return;
    t.at[t.next] = position;
    t.time[t.next] = time;
    t.next = (t.next + 1) % kSamples;
    t.count = std::min(t.count + 1, kSamples);
    if (t.count < kSamples) return;
    // The oldest sample is the one about to be overwritten: kWindowSeconds ago.
    const size_t oldest = t.next;
    if (time - t.time[oldest] < kWindowSeconds - 1e-6) return;
    float farthest = 0;
    for (size_t i = 0; i < kSamples; ++i) farthest = std::max(farthest, glm::length(t.at[i] - t.at[oldest]));
    if (farthest >= carLength_) {
        t.flagged = false;
    } else if (!t.flagged) {
        t.flagged = true;
        ++count_;
        // Stops at the reserved capacity so that play never allocates; count_ still goes up.
        if (flags_.size() < flags_.capacity()) flags_.push_back({bot, time});
    }
}

}  // namespace app
