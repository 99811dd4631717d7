/*
 * Keeps three bitsets in step, so that a change to a key's held bit also marks an edge, which
 * lasts until the next BeginFrame.
 */
#include "platform/input/KeyboardState.h"

namespace engine {

void KeyboardState::BeginFrame() {
    down_.reset();
    up_.reset();
}

void KeyboardState::Press(KeyCode key) {
    if (key == KeyCode::None || Held(key)) return;
    held_.set(Index(key));
    down_.set(Index(key));
}

void KeyboardState::Release(KeyCode key) {
    if (key == KeyCode::None || !Held(key)) return;
    held_.reset(Index(key));
    up_.set(Index(key));
}

void KeyboardState::ReleaseAll() {
    up_ |= held_;
    held_.reset();
}

}  // namespace engine
