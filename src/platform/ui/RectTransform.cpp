/*
 * Turns anchors, pivot, offset and size into a pivot-relative rectangle, and carries that
 * rectangle into pixels or world space. Layout is pure and works on its arguments alone, while
 * ScreenPoint and GetCorners read the stored rect_ and localToTarget_, so a changed anchor shows
 * in them only after the next layout.
 */
#include "platform/ui/RectTransform.h"

#include "platform/render/Camera.h"

namespace engine {

// Copies the layout inputs only; rect_, localToTarget_ and onWorldCanvas_ start again at their
// defaults until the copy is laid out.
RectTransform::RectTransform(const RectTransform& other)
    : UiElement(other),
      anchorMin(other.anchorMin),
      anchorMax(other.anchorMax),
      pivot(other.pivot),
      anchoredPosition(other.anchoredPosition),
      sizeDelta(other.sizeDelta) {}

void RectTransform::Layout(const Rect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                           Vector2 anchoredPosition, Vector2 sizeDelta, Rect& rect, Vector2& pivotPosition) {
    const Vector2 refMin = parent.min() + anchorMin * parent.size();
    const Vector2 refMax = parent.min() + anchorMax * parent.size();
    // With parent width 200, anchors 0 and 1 and sizeDelta -20, the width is 180.
    const Vector2 size = refMax - refMin + sizeDelta;
    pivotPosition = refMin + (refMax - refMin) * pivot + anchoredPosition;
    rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::ScreenPoint() const {
    // Column 3 is the matrix's translation, which is where the pivot (element-space origin) lands.
    const Vector3 p(localToTarget_[3]);
    if (!onWorldCanvas_) return {p.x, p.y};
    Camera* camera = Camera::main();
    if (!camera) return {0, 0};
    const Vector3 s = camera->WorldToScreenPoint(p);
    return {s.x, s.y};
}

void RectTransform::GetCorners(Vector3 (&corners)[4]) const {
    const Vector2 points[4] = {rect_.min(), {rect_.x + rect_.width, rect_.y}, rect_.max(),
                               {rect_.x, rect_.y + rect_.height}};
    for (int i = 0; i < 4; ++i) corners[i] = Vector3(localToTarget_ * Vector4(points[i], 0, 1));
}

void RectTransform::Fields(FieldVisitor& v) {
    v("anchorMin", anchorMin);
    v("anchorMax", anchorMax);
    v("pivot", pivot);
    v("anchoredPosition", anchoredPosition);
    v("sizeDelta", sizeDelta);
}

}  // namespace engine
