#pragma once
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Script.h"
#include "platform/ui/RectTransform.h"

namespace game {

// An arrow of the shop strip: each press moves the strip's content target by scrollSpeed
// (the add arrow towards higher x), stopping at -kBound and kBound, then eases the content there over smoothTime.
class ScrollButton : public engine::Script {
public:
    static constexpr float kBound = 440;

    engine::Ref<engine::RectTransform> scrollRect;
    float scrollSpeed = 10;
    bool addButton = false;
    float smoothTime = 0.5f;

    void ScrollElement();
    engine::Routine SmoothScroll();

    engine::Vector2 targetPosition() const { return targetPosition_; }

    void Fields(engine::FieldVisitor& v) override {
        v("scrollRect", scrollRect);
        v("scrollSpeed", scrollSpeed);
        v("addButton", addButton);
        v("smoothTime", smoothTime);
    }

private:
    engine::Vector2 targetPosition_{0};
};

}  // namespace game
