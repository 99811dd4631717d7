#include "garage/ScrollButton.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace game {

void ScrollButton::ScrollElement() {
    engine::RectTransform* content = scrollRect.get();
    if (!content) return;
    // A target kept from an older press or from the other arrow would jump the strip back.
    if (!scrolling_ || ownScroll_ != *latestScroll_) targetPosition_ = content->anchoredPosition;
    // Each arrow stops at its own end of the strip's travel.
    if (addButton) {
        if (targetPosition_.x < bound) targetPosition_.x = std::min(targetPosition_.x + scrollSpeed, bound);
    } else if (targetPosition_.x > -bound) {
        targetPosition_.x = std::max(targetPosition_.x - scrollSpeed, -bound);
    }
    StartRoutine(SmoothScroll());
}

engine::Routine ScrollButton::SmoothScroll() {
    const uint32_t id = ++*latestScroll_;
    ownScroll_ = id;
    scrolling_ = true;
    float t = 0;
    while (t < smoothTime) {
        engine::RectTransform* content = scrollRect.get();
        if (!content || id != *latestScroll_) {
            if (id == ownScroll_) scrolling_ = false;
            co_return;
        }
        const float k = smoothTime > 0 ? engine::math::Clamp01(t / smoothTime) : 1;
        content->anchoredPosition += (targetPosition_ - content->anchoredPosition) * k;
        t += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    if (engine::RectTransform* content = scrollRect.get(); content && id == *latestScroll_) {
        content->anchoredPosition = targetPosition_;
    }
    if (id == ownScroll_) scrolling_ = false;
}

}  // namespace game
