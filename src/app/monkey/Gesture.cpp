/*
 * Plays a stroke one step per call: a press, the frames of its legs, then a lift. A tap with one
 * two-frame leg takes four calls.
 */
#include "app/monkey/Gesture.h"

#include <algorithm>

#include "app/autopilot/Finger.h"

namespace app {

bool Gesture::AddLeg(engine::Vector2 to, int frames) {
    if (!active_ || legCount_ >= kMaxLegs) return false;
    // At least one frame, because Advance divides by this number.
    legs_[legCount_++] = Leg{to, std::max(1, frames)};
    return true;
}

bool Gesture::Advance(Finger& finger) {
    if (!active_) return false;
    if (!pressed_) {
        finger.Press(start_);
        legStart_ = start_;
        pressed_ = true;
        return true;
    }
    if (leg_ >= legCount_) {
        finger.Lift();
        active_ = false;
        return true;
    }
    const Leg& leg = legs_[leg_];
    ++frame_;
    // Measured from the leg's fixed start: four frames reach 1/4, 2/4, 3/4 and the end.
    finger.MoveTo(legStart_ + (leg.to - legStart_) * (static_cast<float>(frame_) / static_cast<float>(leg.frames)));
    if (frame_ >= leg.frames) {
        legStart_ = leg.to;
        frame_ = 0;
        ++leg_;
    }
    return true;
}

}  // namespace app
