#pragma once
#include "platform/ui/PointerEvent.h"

namespace engine {

// Receives pointer events for a UI element: derive a Script (or engine component) from it
// too and override the hooks you need. An event goes to the topmost element catching the
// pointer; if no handler on that entity implements the hook, it goes up to the parent's, and
// so on. Every implementing, active and enabled handler on the chosen entity gets it.
//   Down    the press; the receiving entity becomes the pressed element
//   Drag    every frame the pointer moves after passing the drag threshold; the first entity
//           that handles it keeps the drag until the release (if that is another entity than
//           the pressed one, the pressed one gets Up at once and no Click)
//   Up      the release, on the pressed element wherever the pointer is
//   Click   the release over the pressed element, unless a drag took over
//   Exit    the pointer left the element (or the element under it changed)
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(PointerEvent& event) { event.Ignore(); }
    virtual void OnPointerUp(PointerEvent& event) { event.Ignore(); }
    virtual void OnPointerExit(PointerEvent& event) { event.Ignore(); }
    virtual void OnPointerDrag(PointerEvent& event) { event.Ignore(); }
    virtual void OnPointerClick(PointerEvent& event) { event.Ignore(); }
};

}  // namespace engine
