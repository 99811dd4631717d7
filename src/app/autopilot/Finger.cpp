/*
 * Keeps down_ and position_ in step with the queued events: a second Press first lifts at the old
 * place, and repeated lifts or unchanged moves queue nothing.
 */
#include "app/autopilot/Finger.h"

#include "platform/input/InputSystem.h"

namespace app {

void Finger::Press(engine::Vector2 at) {
    if (down_) input_->InjectPointerUp(position_);
    position_ = at;
    down_ = true;
    input_->InjectPointerDown(at);
}

void Finger::MoveTo(engine::Vector2 at) {
    if (!down_ || at == position_) return;
    position_ = at;
    input_->InjectPointerMove(at);
}

void Finger::Lift() {
    if (!down_) return;
    down_ = false;
    input_->InjectPointerUp(position_);
}

}  // namespace app
