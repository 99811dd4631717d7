#pragma once
#include <array>
#include <cstdint>

#include "platform/core/Math.h"

namespace engine {

// One seedable generator per world (xoshiro128**): a seed makes a whole run repeat exactly,
// on any standard library.
class RandomGenerator {
public:
    explicit RandomGenerator(uint32_t seed = 0) { Seed(seed); }
    void Seed(uint32_t seed);
    uint32_t NextU32();
    // [0, 1)
    float NextFloat01();
    // [min, max); min when max <= min.
    int Range(int min, int max);
    // [min, max], both ends included.
    float Range(float min, float max);
    Vector3 InsideUnitSphere();
    Vector2 InsideUnitCircle();

    // The whole state, to carry a generator across processes. An all-zero state (which
    // would only ever give zeros) is taken as the state of seed 0.
    std::array<uint32_t, 4> State() const { return {s_[0], s_[1], s_[2], s_[3]}; }
    void SetState(const std::array<uint32_t, 4>& state);

private:
    uint32_t s_[4];
};

// Static accessors for scripts; they use the current world's generator.
class Random {
public:
    static int Range(int min, int max);
    static float Range(float min, float max);
    static float value();
    static Vector3 insideUnitSphere();
    static Vector2 insideUnitCircle();
    static void InitState(uint32_t seed);
};

}  // namespace engine
