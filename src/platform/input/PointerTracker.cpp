/*
 * Turns mouse and touch events into one primary pointer, extra mouse buttons and a touch count. A
 * frame runs BeginFrame first and then Apply for its events, since BeginFrame wipes the edges that
 * Apply sets. The source that presses while primarySource_ is None claims the primary pointer and
 * button 0, and keeps them until it lifts or ReleaseAll runs; meanwhile the other source cannot
 * move position_ or change button 0.
 */
#include "platform/input/PointerTracker.h"

namespace engine {

void PointerTracker::BeginFrame() {
    for (ButtonState& b : buttons_) b.down = b.up = false;
    for (TouchSlot& t : touches_) t.endedThisFrame = false;
    frameStartPosition_ = position_;
}

void PointerTracker::Apply(const InputEvent& event, bool multiTouch) {
    switch (event.type) {
        case InputEventType::MouseDown:
        case InputEventType::MouseMove:
        case InputEventType::MouseUp: ApplyMouse(event); break;
        case InputEventType::TouchDown:
        case InputEventType::TouchMove:
        case InputEventType::TouchUp: ApplyTouch(event, multiTouch); break;
        case InputEventType::ReleaseAll: ReleaseAll(); break;
        default: break;
    }
}

void PointerTracker::ReleaseAll() {
    for (ButtonState& b : buttons_) Release(b);
    for (TouchSlot& t : touches_) {
        if (t.active) t.endedThisFrame = true;
        t.active = false;
    }
    primarySource_ = Source::None;
}

int PointerTracker::touchCount() const {
    int count = 0;
    for (const TouchSlot& t : touches_) count += (t.active || t.endedThisFrame) ? 1 : 0;
    return count;
}

void PointerTracker::Press(ButtonState& button) {
    button.held = true;
    button.down = true;
}

void PointerTracker::Release(ButtonState& button) {
    // An up without a matching press leaves no release edge.
    if (!button.held) return;
    button.held = false;
    button.up = true;
}

void PointerTracker::ApplyMouse(const InputEvent& event) {
    const bool primaryIsMouse = primarySource_ == Source::Mouse;
    const bool pointerFree = primarySource_ == Source::None;
    if (event.type == InputEventType::MouseMove) {
        if (pointerFree || primaryIsMouse) position_ = event.position;
        return;
    }
    // Buttons 1 and 2 bypass the primary claim, so they work while a finger holds the pointer.
    // Other ids are dropped before they can index buttons_.
    if (event.id != 0) {
        if (!ValidButton(static_cast<int>(event.id))) return;
        ButtonState& button = buttons_[event.id];
        event.type == InputEventType::MouseDown ? Press(button) : Release(button);
        return;
    }
    if (event.type == InputEventType::MouseDown && pointerFree) {
        primarySource_ = Source::Mouse;
        position_ = event.position;
        Press(buttons_[0]);
    } else if (event.type == InputEventType::MouseUp && primaryIsMouse) {
        primarySource_ = Source::None;
        position_ = event.position;
        Release(buttons_[0]);
    }
}

void PointerTracker::ApplyTouch(const InputEvent& event, bool multiTouch) {
    TouchSlot* slot = FindActiveTouch(event.id);
    const bool isPrimary = primarySource_ == Source::Touch && primaryFinger_ == event.id && slot;
    if (event.type == InputEventType::TouchDown) {
        if (slot || (!multiTouch && AnyTouchActive())) return;
        for (TouchSlot& t : touches_) {
            // A slot that ended this frame is not reused until BeginFrame clears it; otherwise
            // touchCount() would lose the lifted finger.
            if (t.active || t.endedThisFrame) continue;
            slot = &t;
            break;
        }
        if (!slot) return;
        *slot = TouchSlot{event.id, true, false};
        if (primarySource_ != Source::None) return;
        primarySource_ = Source::Touch;
        primaryFinger_ = event.id;
        position_ = event.position;
        // Landing at (500, 300) after a pointer last seen at (100, 100) would otherwise give a
        // delta of (400, 200).
        frameStartPosition_ = event.position;
        Press(buttons_[0]);
        return;
    }
    if (!slot) return;
    if (isPrimary) position_ = event.position;
    if (event.type == InputEventType::TouchUp) {
        slot->active = false;
        slot->endedThisFrame = true;
        // Fingers still down are not promoted; the pointer stays free until a new press claims it.
        if (isPrimary) {
            primarySource_ = Source::None;
            Release(buttons_[0]);
        }
    }
}

PointerTracker::TouchSlot* PointerTracker::FindActiveTouch(int64_t id) {
    for (TouchSlot& t : touches_) {
        if (t.active && t.id == id) return &t;
    }
    return nullptr;
}

bool PointerTracker::AnyTouchActive() const {
    for (const TouchSlot& t : touches_) {
        if (t.active) return true;
    }
    return false;
}

}  // namespace engine
