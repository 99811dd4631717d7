#pragma once
#include "platform/core/Ref.h"
#include "platform/core/Script.h"
#include "platform/ui/Text.h"

namespace game {

// The gear button: each press flips inverseGear, which the player's car input reads as the
// reverse-gear selection. `gearText` (may be empty) shows the gear the car drives in: "F" or
// a red "R".
class ButtonEvent : public engine::Script {
public:
    bool inverseGear = false;
    engine::Ref<engine::Text> gearText;

    void OnStart() override { ShowGear(); }
    void GearChange() {
        inverseGear = !inverseGear;
        ShowGear();
    }

    void Fields(engine::FieldVisitor& v) override {
        v("inverseGear", inverseGear);
        v("gearText", gearText);
    }

private:
    void ShowGear() {
        engine::Text* label = gearText.get();
        if (!label) return;
        label->text = inverseGear ? "R" : "F";
        label->color = inverseGear ? engine::Color{0.85f, 0.15f, 0.1f, 1} : engine::Color{0.15f, 0.16f, 0.2f, 1};
    }
};

}  // namespace game
