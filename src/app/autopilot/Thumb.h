#pragma once
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/core/Random.h"

namespace app {

// A thumb on the joystick as a player's is: it re-aims at what its owner means only a few
// times a second (holding its push in between), and never pushes exactly that way: its push
// wanders some degrees either side and drifts back. The wander is a slow drift that follows
// the aim, not a frame-to-frame jitter. Deterministic for the seed given to Reset.
class Thumb {
public:
    // The wander's typical size (degrees), and how fast it returns to the aim (seconds).
    static constexpr float kWanderDegrees = 20;
    static constexpr float kReturnSeconds = 0.6f;
    // Seconds between two re-aims.
    static constexpr double kCorrectionMinSeconds = 0.15;
    static constexpr double kCorrectionMaxSeconds = 0.45;

    void Reset(uint32_t seed);
    // The unit direction the thumb pushes at game time `now` while its owner means the unit
    // `direction`.
    engine::Vector2 Push(double now, engine::Vector2 direction);

private:
    engine::RandomGenerator random_;
    double last_ = -1;
    double nextCorrection_ = -1;
    engine::Vector2 aim_{0, 1};
    float wander_ = 0;
};

}  // namespace app
