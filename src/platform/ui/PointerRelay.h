#pragma once
#include <functional>

#include "platform/core/Component.h"
#include "platform/ui/PointerHandler.h"

namespace engine {

// Hands the pointer events that the UI routes to this entity on to handlers a control
// installs (a steering wheel attaches a relay to its own entity on creation, so the control
// itself need not be a UI handler). A hook without a handler lets the event go on to the
// parent's handlers, as an unimplemented PointerHandler hook does. The event is the UI's
// live event object: a handler may keep a pointer to it. A copy made by Instantiate starts
// with no handlers: they are bound to the original control. A handler must not replace
// itself while it runs.
class PointerRelay : public Component, public PointerHandler {
public:
    using Handler = std::function<void(PointerEvent&)>;

    PointerRelay() = default;
    PointerRelay(const PointerRelay& other) : Component(other) {}

    void SetPointerDown(Handler handler) { onPointerDown_ = std::move(handler); }
    void SetDrag(Handler handler) { onDrag_ = std::move(handler); }
    void SetPointerUp(Handler handler) { onPointerUp_ = std::move(handler); }

    void OnPointerDown(PointerEvent& event) override { Deliver(onPointerDown_, event); }
    void OnPointerDrag(PointerEvent& event) override { Deliver(onDrag_, event); }
    void OnPointerUp(PointerEvent& event) override { Deliver(onPointerUp_, event); }

private:
    void Deliver(const Handler& handler, PointerEvent& event);

    Handler onPointerDown_;
    Handler onDrag_;
    Handler onPointerUp_;
};

}  // namespace engine
