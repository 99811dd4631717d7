#pragma once
#include "platform/ui/UiElement.h"
#include "platform/core/Ref.h"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A bar showing `value` (0..1, clamped when drawn) as the extent of its fill rectangle: the UI
// system sets fillRect's anchors from the value before laying it out, so the fill (usually an
// image stretched over the bar) covers that fraction of its parent.
class Slider final : public UiElement {
public:
    UiRole role() const override { return UiRole::Slider; }
    float value = 0;
    Ref<RectTransform> fillRect;
    SliderDirection direction = SliderDirection::LeftToRight;

    Slider() = default;
    Slider(const Slider& other) = default;

    void ApplyValue();

    void Fields(FieldVisitor& v) override {
        v("value", value);
        v("fillRect", fillRect);
        v("direction", direction);
    }
};

}  // namespace engine
