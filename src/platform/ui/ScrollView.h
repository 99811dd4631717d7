#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerHandler.h"

namespace engine {

class RectTransform;

// A strip whose content moves with the finger: drags on it (or on any child that does not take
// drags itself, such as a button) move `content`'s anchoredPosition along the enabled axes,
// kept so that content wider than the view never shows a gap at either end (content narrower
// than the view stays inside it). Switching the component off (SetEnabled(false)) stops
// scrolling; drags then go to the next handler up, if any. `content` must be a direct child
// of the view's entity.
class ScrollView : public Component, public PointerHandler {
public:
    Ref<RectTransform> content;
    bool horizontal = true;
    bool vertical = false;

    ScrollView() = default;
    ScrollView(const ScrollView& other) = default;

    void OnPointerDrag(PointerEvent& event) override;
    // Moves the content by a delta in canvas units, within the limits above.
    void Scroll(Vector2 canvasDelta);

    void Fields(FieldVisitor& v) override {
        v("content", content);
        v("horizontal", horizontal);
        v("vertical", vertical);
    }
};

}  // namespace engine
