#include "app/autopilot/Thumb.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

// Longer gaps (a paused game, a tap in between) count as one ordinary frame.
constexpr double kLongestStep = 0.1;

}  // namespace

void Thumb::Reset(uint32_t seed) {
    random_.Seed(seed);
    last_ = -1;
    nextCorrection_ = -1;
    wander_ = 0;
}

engine::Vector2 Thumb::Push(double now, engine::Vector2 direction) {
    const float dt = static_cast<float>(last_ < 0 ? 0 : std::clamp(now - last_, 0.0, kLongestStep));
    last_ = now;
    if (nextCorrection_ < 0 || now >= nextCorrection_) {
        aim_ = direction;
        nextCorrection_ = now + kCorrectionMinSeconds +
                          (kCorrectionMaxSeconds - kCorrectionMinSeconds) * random_.NextFloat01();
    }
    // A drift back to zero with time constant kReturnSeconds, kicked so that it settles at a
    // spread of kWanderDegrees: the kick is uniform with the variance of a unit normal.
    const float decay = dt / kReturnSeconds;
    const float kick = std::sqrt(2 * decay) * std::sqrt(3.0f);
    wander_ += -wander_ * decay + kWanderDegrees * kick * random_.Range(-1.0f, 1.0f);
    const float radians = glm::radians(wander_);
    const float c = std::cos(radians), s = std::sin(radians);
    return {aim_.x * c - aim_.y * s, aim_.x * s + aim_.y * c};
}

}  // namespace app
