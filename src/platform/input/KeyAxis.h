#pragma once
#include "platform/input/KeyboardState.h"

namespace engine {

// A named axis driven by keys ("Horizontal": a/d and the arrows). The raw value is −1, 0 or 1;
// the smoothed value moves towards it at `sensitivity` units per second (back to rest at
// `gravity`) and snaps to 0 first when the direction reverses.
class KeyAxis {
public:
    static constexpr float kSensitivity = 3.0f;
    static constexpr float kGravity = 3.0f;

    KeyAxis(KeyCode negative, KeyCode altNegative, KeyCode positive, KeyCode altPositive);

    void Update(const KeyboardState& keys, float dt);
    void Reset();

    float value() const { return value_; }
    float raw() const { return raw_; }

private:
    KeyCode negative_, altNegative_, positive_, altPositive_;
    float value_ = 0;
    float raw_ = 0;
};

}  // namespace engine
