#pragma once
#include "platform/ui/UiElement.h"
#include "platform/core/Math.h"
#include "platform/ui/Rect.h"

namespace engine {

class UiMesh;

// A visible UI element (image or text) drawn in its entity's RectTransform rectangle. Drawn in
// hierarchy order: later siblings and children on top. raycastTarget: the element catches the
// pointer for itself and its ancestors' handlers (a zero colour alpha still catches it, so
// invisible hit areas work).
class Graphic : public UiElement {
public:
    UiRole role() const override { return UiRole::Graphic; }
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    Graphic() = default;
    Graphic(const Graphic& other) : UiElement(other), color(other.color), raycastTarget(other.raycastTarget) {}

    // Appends the element's quads in element space for `rect`, tinted `tint` (the colour with
    // the button state and group alpha applied). pixelsPerUnit: screen pixels per canvas unit,
    // an estimate that text uses to pick a crisp glyph size.
    virtual void BuildGeometry(const Rect& rect, Color tint, float pixelsPerUnit, UiMesh& out) = 0;

    // Multiplier of `color` owned by a Button's visual state; white when none.
    const Color& stateTint() const { return stateTint_; }
    void SetStateTint(const Color& tint) { stateTint_ = tint; }

    void Fields(FieldVisitor& v) override {
        v("color", color);
        v("raycastTarget", raycastTarget);
    }

private:
    Color stateTint_{1, 1, 1, 1};
};

}  // namespace engine
