#pragma once
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Script.h"
#include "platform/ui/RectTransform.h"
#include "platform/core/WorldLocal.h"

namespace game {

// An arrow of the shop strip: each press moves the strip's content by scrollSpeed (the add
// arrow towards higher x, showing the items on the left) from wherever it is, or on from the
// target of its own scroll still under way, stopping at -bound and bound; then eases the
// content there over smoothTime. The newest scroll of any arrow takes over from older ones.
class ScrollButton : public engine::Script {
public:
    engine::Ref<engine::RectTransform> scrollRect;
    float scrollSpeed = 10;
    bool addButton = false;
    float smoothTime = 0.5f;
    // How far the content's x may go either side of 0.
    float bound = 440;

    void OnDeactivate() override { scrolling_ = false; }

    void ScrollElement();
    engine::Routine SmoothScroll();

    engine::Vector2 targetPosition() const { return targetPosition_; }

    void Fields(engine::FieldVisitor& v) override {
        v("scrollRect", scrollRect);
        v("scrollSpeed", scrollSpeed);
        v("addButton", addButton);
        v("smoothTime", smoothTime);
        v("bound", bound);
    }

private:
    // Counts scrolls started by every arrow of the world; a scroll runs only while it is the newest.
    static inline engine::WorldLocal<uint32_t> latestScroll_;
    uint32_t ownScroll_ = 0;
    bool scrolling_ = false;
    engine::Vector2 targetPosition_{0};
};

}  // namespace game
