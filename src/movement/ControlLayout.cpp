/*
 * Positions and sizes the on-screen controls from two player settings. Start-up and every frame
 * both go through Apply, which compares the settings with the pair it last used and calls Place
 * only when one of them differs. Place writes anchors, sizes and offsets, and passes over a
 * control whose reference is empty.
 */
#include "movement/ControlLayout.h"

#include "flow/Setting.h"

namespace game {

using engine::Vector2;

void ControlLayout::Fields(engine::FieldVisitor& v) {
    v("wheel", wheel);
    v("gear", gear);
    v("stickArea", stickArea);
    v("stickBase", stickBase);
    v("stickKnob", stickKnob);
}

float ControlLayout::Scale(int controlSize) {
    switch (controlSize) {
        case 0: return 0.8f;
        case 2: return 1.25f;
        default: return 1;
    }
}

void ControlLayout::Apply() {
    const int hand = ReadSetting(settings::LeftHanded);
    const int size = ReadSetting(settings::ControlSize);
    // The applied values start at -1, so the first call lays the controls out for any settings of
    // 0 and up.
    if (hand == appliedHand_ && size == appliedSize_) return;
    appliedHand_ = hand;
    appliedSize_ = size;
    Place(hand == 1, Scale(size));
}

// Right-handed, the wheel sits at the lower left and the stick takes the lower right half,
// where the thumb rests; left-handed, the two swap sides.
void ControlLayout::Place(bool leftHanded, float scale) {
    const float side = leftHanded ? 1.0f : 0.0f;
    const float inward = leftHanded ? -1.0f : 1.0f;
    const Vector2 wheelSize = kWheelSize * scale;
    const Vector2 gearSize = kGearSize * scale;
    // The offset points away from the anchored side: at medium size x is 60 + 210 = 270
    // right-handed and -270 left-handed.
    const float x = inward * (kSideMargin + wheelSize.x / 2);
    if (engine::RectTransform* w = wheel.get()) {
        w->SetAnchors({side, 0}, {side, 0});
        w->sizeDelta = wheelSize;
        w->anchoredPosition = {x, kBottomMargin + wheelSize.y / 2};
    }
    if (engine::RectTransform* g = gear.get()) {
        g->SetAnchors({side, 0}, {side, 0});
        g->sizeDelta = gearSize;
        // At medium size this is 120 + 420 + 55 + 85 = 680 above the bottom edge.
        g->anchoredPosition = {x, kBottomMargin + wheelSize.y + kGearGap + gearSize.y / 2};
    }
    if (engine::RectTransform* area = stickArea.get()) {
        area->SetAnchors({leftHanded ? 0.0f : 0.5f, 0}, {leftHanded ? 0.5f : 1.0f, 0.45f});
        area->sizeDelta = {0, 0};
    }
    if (engine::RectTransform* base = stickBase.get()) base->sizeDelta = kStickBaseSize * scale;
    if (engine::RectTransform* knob = stickKnob.get()) knob->sizeDelta = kStickKnobSize * scale;
}

}  // namespace game
