#include "garage/ScrollButton.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace game {

void ScrollButton::ScrollElement() {
    engine::RectTransform* content = scrollRect.get();
    if (!content) return;
    const float x = content->anchoredPosition.x;
    // Each arrow stops at its own end of the strip's travel.
    if (addButton) {
        if (x < kBound) targetPosition_.x = std::min(targetPosition_.x + scrollSpeed, kBound);
    } else if (x > -kBound) {
        targetPosition_.x = std::max(targetPosition_.x - scrollSpeed, -kBound);
    }
    StartRoutine(SmoothScroll());
}

// Because the target starts at (0, 0), the first press also brings the content's y to 0.
engine::Routine ScrollButton::SmoothScroll() {
    float t = 0;
    while (t < smoothTime) {
        engine::RectTransform* content = scrollRect.get();
        if (!content) co_return;
        const float k = smoothTime > 0 ? engine::math::Clamp01(t / smoothTime) : 1;
        content->anchoredPosition += (targetPosition_ - content->anchoredPosition) * k;
        t += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    if (engine::RectTransform* content = scrollRect.get()) content->anchoredPosition = targetPosition_;
}

}  // namespace game
