/*
 * Shows a slider's value by moving one edge of its fill rectangle's anchors.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace engine {

void Slider::ApplyValue() {
    RectTransform* fill = fillRect.get();
    if (!fill) return;
    // clamp would let NaN through to the anchors, so every non-finite value, infinity included,
    // draws an empty bar.
    const float v = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
    switch (direction) {
        case SliderDirection::LeftToRight: fill->SetAnchors({0, 0}, {v, 1}); break;
        case SliderDirection::RightToLeft: fill->SetAnchors({1 - v, 0}, {1, 1}); break;
        case SliderDirection::BottomToTop: fill->SetAnchors({0, 0}, {1, v}); break;
        case SliderDirection::TopToBottom: fill->SetAnchors({0, 1 - v}, {1, 1}); break;
    }
}

}  // namespace engine
