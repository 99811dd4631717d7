#pragma once
#include "platform/core/Ref.h"
#include "platform/core/Script.h"
#include "platform/input/Joystick.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"

namespace game {

// The on-screen face of a Joystick: on the UI element that is the stick's area, it hands the
// pointer events routed there to the stick, lays the stick out over the element (base at
// the element's centre at rest, a dynamic base where the finger lands, full deflection at a
// quarter of the area's height) and moves the base and knob images to match.
class JoystickControl : public engine::Script, public engine::PointerHandler {
public:
    engine::Ref<engine::Joystick> joystick;
    engine::Ref<engine::RectTransform> baseImage;
    engine::Ref<engine::RectTransform> knobImage;

    void OnFrame() override;
    void Fields(engine::FieldVisitor& v) override;

    void OnPointerDown(engine::PointerEvent& event) override;
    void OnPointerDrag(engine::PointerEvent& event) override;
    void OnPointerUp(engine::PointerEvent& event) override;

private:
    void Layout();
};

}  // namespace game
