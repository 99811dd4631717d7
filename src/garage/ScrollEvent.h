#pragma once
#include "platform/core/Ref.h"
#include "platform/core/Script.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/ScrollView.h"

namespace game {

// On the shop strip: the pointer leaving it switches scrolling off (a pull towards the car
// must not scroll), a press switches it on again.
class ScrollEvent : public engine::Script, public engine::PointerHandler {
public:
    engine::Ref<engine::ScrollView> _scrollRect;

    void OnPointerExit(engine::PointerEvent& event) override;
    void OnPointerDown(engine::PointerEvent& event) override;

    void Fields(engine::FieldVisitor& v) override { v("_scrollRect", _scrollRect); }
};

}  // namespace game
