/*
 * Runs the installed handler; without one, or when disabled, ignores the event.
 */
#include "platform/ui/PointerRelay.h"

namespace engine {

void PointerRelay::Deliver(const Handler& handler, PointerEvent& event) {
    if (handler && isActiveAndEnabled()) {
        handler(event);
    } else {
        event.Ignore();
    }
}

}  // namespace engine
