#pragma once
#include "platform/core/Ref.h"
#include "platform/core/Script.h"
#include "platform/ui/RectTransform.h"

namespace game {

// Lays the arena's controls out from the player's settings: the steering wheel with the gear
// button above it in one lower corner and the joystick's area over the other half, mirrored
// for the left hand, at the chosen control size. Applies a change on the next frame, also
// while the match is paused, so the controls are in place when it resumes.
class ControlLayout : public engine::Script {
public:
    // Canvas units of the 1080 x 1920 portrait reference, at the medium size.
    static constexpr engine::Vector2 kWheelSize{420, 420};
    static constexpr engine::Vector2 kGearSize{170, 170};
    static constexpr engine::Vector2 kStickBaseSize{300, 300};
    static constexpr engine::Vector2 kStickKnobSize{140, 140};
    // From the screen's side and bottom edges to the wheel; between the wheel and the gear.
    static constexpr float kSideMargin = 60;
    static constexpr float kBottomMargin = 120;
    static constexpr float kGearGap = 55;

    engine::Ref<engine::RectTransform> wheel;
    engine::Ref<engine::RectTransform> gear;
    engine::Ref<engine::RectTransform> stickArea;
    engine::Ref<engine::RectTransform> stickBase;
    engine::Ref<engine::RectTransform> stickKnob;

    ControlLayout() { SetRunsWhilePaused(true); }

    void OnStart() override { Apply(); }
    void OnFrame() override { Apply(); }
    void Fields(engine::FieldVisitor& v) override;

    // Size factor of a ControlSize value: small, medium, large.
    static float Scale(int controlSize);

private:
    void Apply();
    void Place(bool leftHanded, float scale);

    int appliedHand_ = -1;
    int appliedSize_ = -1;
};

}  // namespace game
