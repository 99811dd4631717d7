/*
 * Derives a raw direction from four keys and moves a smoothed value towards it without
 * overshooting.
 */
#include "platform/input/KeyAxis.h"

#include <algorithm>

namespace engine {

KeyAxis::KeyAxis(KeyCode negative, KeyCode altNegative, KeyCode positive, KeyCode altPositive)
    : negative_(negative), altNegative_(altNegative), positive_(positive), altPositive_(altPositive) {}

void KeyAxis::Update(const KeyboardState& keys, float dt) {
    const bool up = keys.Held(positive_) || keys.Held(altPositive_);
    const bool down = keys.Held(negative_) || keys.Held(altNegative_);
    raw_ = static_cast<float>(up) - static_cast<float>(down);
    if (!(dt > 0)) dt = 0;
    // Reversing from 0.6 with a dt of 0.1 drops to 0 here, then steps to -0.3 in the same update.
    // Opposite keys held together give raw 0 and skip this.
    if (raw_ * value_ < 0) value_ = 0;
    const float rate = raw_ == 0 ? kGravity : kSensitivity;
    const float step = rate * dt;
    if (value_ < raw_) {
        value_ = std::min(value_ + step, raw_);
    } else if (value_ > raw_) {
        value_ = std::max(value_ - step, raw_);
    }
}

void KeyAxis::Reset() {
    value_ = 0;
    raw_ = 0;
}

}  // namespace engine
