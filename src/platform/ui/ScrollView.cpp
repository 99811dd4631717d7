#include "platform/ui/ScrollView.h"

#include <algorithm>

#include "platform/core/Entity.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {

// The delta along one axis that keeps [lo, hi] covering [viewLo, viewHi] (or inside it).
float ClampAxis(float delta, float lo, float hi, float viewLo, float viewHi) {
    if (hi - lo >= viewHi - viewLo) return std::clamp(delta, viewHi - hi, viewLo - lo);
    return std::clamp(delta, viewLo - lo, viewHi - hi);
}

}  // namespace

void ScrollView::OnPointerDrag(PointerEvent& event) {
    const RectTransform* view = entity().Get<RectTransform>();
    if (!view) return;
    // Pixels per canvas unit: the view's element-to-screen scale (world canvases: per world unit).
    const float scale = glm::length(Vector3(view->localToTarget()[0]));
    if (scale <= 1e-6f) return;
    Scroll(event.delta / scale);
}

void ScrollView::Scroll(Vector2 canvasDelta) {
    RectTransform* c = content.get();
    const RectTransform* view = entity().Get<RectTransform>();
    if (!c || !view) return;
    Rect rect;
    Vector2 pivotPosition;
    RectTransform::Layout(view->rect(), c->anchorMin, c->anchorMax, c->pivot, c->anchoredPosition, c->sizeDelta, rect,
                          pivotPosition);
    const Vector2 lo = pivotPosition + rect.min();
    const Vector2 hi = pivotPosition + rect.max();
    const Rect& v = view->rect();
    if (horizontal) c->anchoredPosition.x += ClampAxis(canvasDelta.x, lo.x, hi.x, v.x, v.x + v.width);
    if (vertical) c->anchoredPosition.y += ClampAxis(canvasDelta.y, lo.y, hi.y, v.y, v.y + v.height);
}

}  // namespace engine
