#pragma once
#include "platform/core/Math.h"

namespace engine {

// The primary pointer as the UI sees it, handed to PointerHandler hooks. Positions are screen
// pixels with the origin at the bottom left. The UI system owns one event object per pointer
// and updates it in place every frame, so a handler that keeps a pointer to it reads the live
// state (isDragging included) later.
class PointerEvent {
public:
    Vector2 position{0};
    // Where the current (or last) press started.
    Vector2 pressPosition{0};
    // Travel since the previous frame.
    Vector2 delta{0};
    // The pointer has moved past the drag threshold since the press (until the release has
    // been delivered).
    bool isDragging = false;
    // A release over the pressed element counts as a click (cleared when a drag is taken over
    // by another element, such as a scroll view).
    bool eligibleForClick = false;

    // Called by PointerHandler's default hooks: the hook is not implemented, so the event
    // goes on to the parent's handlers.
    void Ignore() { ignored_ = true; }

private:
    friend class PointerRouter;
    bool ignored_ = false;
};

}  // namespace engine
