/*
 * Switches one scroll view's enabled flag from two pointer events; with no view set, both do
 * nothing.
 */
#include "garage/ScrollEvent.h"

namespace game {

void ScrollEvent::OnPointerExit(engine::PointerEvent&) {
    if (engine::ScrollView* scroll = _scrollRect.get()) scroll->SetEnabled(false);
}

void ScrollEvent::OnPointerDown(engine::PointerEvent&) {
    if (engine::ScrollView* scroll = _scrollRect.get()) scroll->SetEnabled(true);
}

}  // namespace game
