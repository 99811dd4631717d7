#pragma once
#include "platform/core/Script.h"

namespace game {

// The gear button: each press flips inverseGear, which the player's car input reads as the
// reverse-gear selection.
class ButtonEvent : public engine::Script {
public:
    bool inverseGear = false;

    void GearChange() { inverseGear = !inverseGear; }

    void Fields(engine::FieldVisitor& v) override { v("inverseGear", inverseGear); }
};

}  // namespace game
