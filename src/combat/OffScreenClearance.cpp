/*
 * Collects the GUI rectangles of shown UI elements and moves points out of their way. Gather walks
 * the active trees under the roots and refills the shared rects_ list, which Clear and PushClear
 * then read, so it has to run before them in a pass. All three work in GUI pixels, y growing
 * downwards.
 */
#include "combat/OffScreenClearance.h"

#include <algorithm>

#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

// Below this alpha an element is a hit area or a backdrop, not something to keep clear of.
constexpr float kShownAlpha = 0.05f;
// A pushed indicator keeps a little more than its margin, to breathe.
constexpr float kPushRoom = 1.1f;

bool Shown(const engine::Entity& e) {
    for (const auto& component : e.components()) {
        const auto* element = dynamic_cast<const engine::UiElement*>(component.get());
        if (!element || element->role() != engine::UiRole::Graphic || !element->isActiveAndEnabled()) continue;
        const auto* graphic = static_cast<const engine::Graphic*>(element);
        if (!(graphic->color.a > kShownAlpha)) continue;
        // A text with an empty string draws nothing, so it does not count; another graphic on the
        // same entity still can.
        const auto* text = dynamic_cast<const engine::Text*>(graphic);
        if (!text || !text->text.empty()) return true;
    }
    return false;
}

bool Inside(const engine::Rect& r, engine::Vector2 p, float margin) {
    // Strict comparisons: a point exactly `margin` away from an edge counts as outside.
    return p.x > r.x - margin && p.x < r.x + r.width + margin && p.y > r.y - margin && p.y < r.y + r.height + margin;
}

}  // namespace

void OffScreenClearance::Reserve(const std::vector<engine::Ref<engine::Entity>>& roots) {
    size_t elements = 0;
    for (const auto& root : roots) {
        if (const engine::Entity* e = root.get()) {
            e->ForEachInChildren<engine::RectTransform>([&elements](const engine::RectTransform&) { ++elements; }, true);
        }
    }
    rects_.reserve(elements);
}

void OffScreenClearance::Gather(const std::vector<engine::Ref<engine::Entity>>& roots, float screenHeight) {
    // Zero capacity means no room was made yet; after an earlier Reserve the tree is not counted
    // again.
    if (rects_.capacity() == 0) Reserve(roots);
    rects_.clear();
    for (const auto& root : roots) {
        if (const engine::Entity* e = root.get(); e && e->activeInHierarchy()) Collect(*e, screenHeight);
    }
}

void OffScreenClearance::Collect(const engine::Entity& e, float screenHeight) {
    const auto* rect = e.Get<engine::RectTransform>();
    if (rect && !rect->onWorldCanvas() && Shown(e)) {
        engine::Vector3 corners[4];
        rect->GetCorners(corners);
        // The box around all four corners also covers a rotated element.
        engine::Vector2 lo(corners[0]), hi(corners[0]);
        for (const engine::Vector3& c : corners) {
            lo = glm::min(lo, engine::Vector2(c));
            hi = glm::max(hi, engine::Vector2(c));
        }
        // Screen pixels grow upwards, GUI pixels downwards.
        rects_.push_back({lo.x, screenHeight - hi.y, hi.x - lo.x, hi.y - lo.y});
    }
    // Children are visited even when this element itself was skipped: a transparent panel can hold
    // visible text.
    for (const engine::Transform* child : e.transform().children()) {
        if (child->entity().activeInHierarchy()) Collect(child->entity(), screenHeight);
    }
}

bool OffScreenClearance::Clear(engine::Vector2 centre, float margin) const {
    return std::none_of(rects_.begin(), rects_.end(), [&](const engine::Rect& r) { return Inside(r, centre, margin); });
}

void OffScreenClearance::PushClear(engine::Vector2& centre, float margin, float H) const {
    // One push can land the point inside another rect, so the search starts over from the new
    // position each time.
    for (size_t pass = 0; pass < rects_.size(); ++pass) {
        const auto blocking = std::find_if(rects_.begin(), rects_.end(),
                                           [&](const engine::Rect& r) { return Inside(r, centre, margin); });
        if (blocking == rects_.end()) return;
        const bool upperHalf = blocking->center().y < H / 2;
        const float away = margin * kPushRoom;
        // Only y changes. With H 1920, margin 100 and a rect from y 100 to 180, the centre goes to
        // 180 + 110 = 290.
        centre.y = upperHalf ? blocking->y + blocking->height + away : blocking->y - away;
        // If H is under twice the margin the bounds cross, and H - margin wins.
        centre.y = std::min(std::max(centre.y, margin), H - margin);
    }
}

}  // namespace game
