/*
 * Spreads a 32-bit seed over four words of state and derives integers, floats and random points
 * from one stream of draws. Each draw advances the state, so the number and order of calls decide
 * later results. The static accessors look up the current world's generator on each call, or use a
 * shared one seeded with 0 when no world is current.
 */
#include "platform/core/Random.h"

#include <cmath>

#include "platform/core/World.h"

namespace engine {
namespace {
// k must be 1 to 31, since shifting by 32 is undefined.
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

uint32_t SplitMix(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 16);
}

RandomGenerator& Generator() {
    static RandomGenerator fallback;
    World* w = World::Current();
    return w ? w->random() : fallback;
}
}  // namespace

void RandomGenerator::Seed(uint32_t seed) {
    uint64_t state = seed;
    for (uint32_t& s : s_) s = SplitMix(state);
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

void RandomGenerator::SetState(const std::array<uint32_t, 4>& state) {
    if ((state[0] | state[1] | state[2] | state[3]) == 0) {
        Seed(0);
        return;
    }
    for (size_t i = 0; i < state.size(); ++i) s_[i] = state[i];
}

uint32_t RandomGenerator::NextU32() {
    uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

// The top 24 bits fit a float exactly, so the largest result is 16777215/16777216 and never rounds
// up to 1.
float RandomGenerator::NextFloat01() { return static_cast<float>(NextU32() >> 8) * (1.0f / 16777216.0f); }

int RandomGenerator::Range(int min, int max) {
    if (max <= min) return min;
    // Widened to 64 bits because max - min can overflow an int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Scales the draw by its high half: with a span of 6, a draw of 2^31 picks 3.
    uint64_t pick = (static_cast<uint64_t>(NextU32()) * span) >> 32;
    return static_cast<int>(min + static_cast<int64_t>(pick));
}

float RandomGenerator::Range(float min, float max) {
    // Both ends reachable: 2^24 + 1 evenly spaced values.
    float t = static_cast<float>(NextU32() % 16777217u) / 16777216.0f;
    return min + (max - min) * t;
}

Vector3 RandomGenerator::InsideUnitSphere() {
    // Redraws points outside the sphere to keep the spread even, so the number of draws used
    // varies.
    for (;;) {
        Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vector2 RandomGenerator::InsideUnitCircle() {
    for (;;) {
        Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

int Random::Range(int min, int max) { return Generator().Range(min, max); }
float Random::Range(float min, float max) { return Generator().Range(min, max); }
// Unlike NextFloat01, this can return exactly 1.
float Random::value() { return Generator().Range(0.0f, 1.0f); }
Vector3 Random::insideUnitSphere() { return Generator().InsideUnitSphere(); }
Vector2 Random::insideUnitCircle() { return Generator().InsideUnitCircle(); }
void Random::InitState(uint32_t seed) { Generator().Seed(seed); }

}  // namespace engine
