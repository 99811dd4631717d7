#pragma once
#include "platform/ui/UiElement.h"
#include "platform/core/Math.h"
#include "platform/ui/Rect.h"

namespace engine {

// The layout of a UI element inside its parent's rectangle (or its canvas's), in canvas units.
// Anchors (fractions of the parent rectangle) fix the element's reference area; sizeDelta is
// the size beyond that area (with both anchors equal it is the size); anchoredPosition moves
// the pivot from its anchored place. The entity's local scale and z rotation turn and scale
// the drawn rectangle about the pivot, and its local position is an extra offset (animation
// shakes use it). Layout results are refreshed by the UI system before pointer routing and
// before drawing; read them after that.
class RectTransform final : public UiElement {
public:
    UiRole role() const override { return UiRole::Rect; }
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};

    RectTransform() = default;
    RectTransform(const RectTransform& other);

    // Anchors, pivot and size in one call: stretch fills the parent rect, etc.
    void SetAnchors(Vector2 min, Vector2 max) { anchorMin = min; anchorMax = max; }
    void Stretch() { anchorMin = {0, 0}; anchorMax = {1, 1}; sizeDelta = {0, 0}; anchoredPosition = {0, 0}; }

    // The element's rectangle relative to its pivot, in its own canvas units.
    const Rect& rect() const { return rect_; }
    // Element space (rect() coordinates) to screen pixels (origin bottom-left) on screen-space
    // canvases, or to world space on world-space canvases.
    const Matrix4& localToTarget() const { return localToTarget_; }
    bool onWorldCanvas() const { return onWorldCanvas_; }
    // The pivot's position in screen pixels, origin bottom-left (world canvases: projected
    // through the main camera).
    Vector2 ScreenPoint() const;
    // The element's four corners in target space (pixels or world), counter-clockwise from
    // the bottom-left.
    void GetCorners(Vector3 (&corners)[4]) const;

    // Pure layout: the element's rect relative to its pivot and the pivot's position in the
    // parent's space, for a parent rect `parent` (in the parent's space).
    static void Layout(const Rect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                       Vector2 anchoredPosition, Vector2 sizeDelta, Rect& rect, Vector2& pivotPosition);

    void Fields(FieldVisitor& v) override;

private:
    friend class CanvasLayout;
    Rect rect_;
    Matrix4 localToTarget_{1};
    bool onWorldCanvas_ = false;
};

}  // namespace engine
