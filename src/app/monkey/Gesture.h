#pragma once
#include <array>

#include "platform/core/Math.h"

namespace app {

class Finger;

// One stroke of a finger: down at the start, along its legs (each a slide to a point over a
// number of frames; a leg to where the finger is holds it still), then up. A tap is a stroke
// with one short still leg. Legs can be added while the stroke runs, until it lifts.
class Gesture {
public:
    static constexpr int kMaxLegs = 4;

    Gesture() = default;
    explicit Gesture(engine::Vector2 start) : start_(start), active_(true) {}

    bool active() const { return active_; }
    // True when the next Advance lifts the finger: the last moment to add a leg.
    bool lifting() const { return active_ && pressed_ && leg_ >= legCount_; }
    // False when the stroke has no room left.
    bool AddLeg(engine::Vector2 to, int frames);
    // Queues this frame's step on `finger`; false once the stroke has ended.
    bool Advance(Finger& finger);

private:
    struct Leg {
        engine::Vector2 to{0, 0};
        int frames = 1;
    };

    engine::Vector2 start_{0, 0};
    engine::Vector2 legStart_{0, 0};
    std::array<Leg, kMaxLegs> legs_{};
    int legCount_ = 0;
    int leg_ = 0;
    int frame_ = 0;
    bool active_ = false;
    bool pressed_ = false;
};

}  // namespace app
