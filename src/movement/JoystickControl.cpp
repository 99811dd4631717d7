/*
 * Connects a UI element to a joystick: pointer events go in, and the joystick's base and knob
 * positions come back to place two images. Layout hands the joystick the element's rectangle in
 * pixels; OnFrame repeats that every frame, then converts the positions to canvas units. With an
 * empty joystick reference nothing happens.
 */
#include "movement/JoystickControl.h"

#include <cmath>

#include "platform/core/Entity.h"

namespace game {

using engine::Vector2;
using engine::Vector3;

void JoystickControl::Fields(engine::FieldVisitor& v) {
    v("joystick", joystick);
    v("baseImage", baseImage);
    v("knobImage", knobImage);
}

void JoystickControl::OnPointerDown(engine::PointerEvent& event) {
    // Runs before the press is passed on, so the joystick has its rectangle even if no frame has
    // run yet.
    Layout();
    if (engine::Joystick* stick = joystick.get()) stick->OnPointerDown(event.position);
}

void JoystickControl::OnPointerDrag(engine::PointerEvent& event) {
    if (engine::Joystick* stick = joystick.get()) stick->OnDrag(event.position);
}

void JoystickControl::OnPointerUp(engine::PointerEvent&) {
    if (engine::Joystick* stick = joystick.get()) stick->OnPointerUp();
}

// The element's rectangle comes from the last UI layout, in screen pixels.
void JoystickControl::Layout() {
    engine::Joystick* stick = joystick.get();
    const auto* area = entity().Get<engine::RectTransform>();
    if (!stick || !area) return;
    Vector3 corners[4];
    area->GetCorners(corners);
    const Vector2 lo(corners[0]), hi(corners[2]);
    const Vector2 size = hi - lo;
    // The negated comparison rejects NaN sizes along with empty ones.
    if (!(size.x > 0 && size.y > 0)) return;
    stick->handleRange = size.y * 0.25f;
    stick->SetLayout((lo + hi) * 0.5f, {lo.x, lo.y, size.x, size.y});
}

void JoystickControl::OnFrame() {
    Layout();
    const engine::Joystick* stick = joystick.get();
    const auto* area = entity().Get<engine::RectTransform>();
    if (!stick || !area || !(area->rect().width > 0)) return;
    Vector3 corners[4];
    area->GetCorners(corners);
    const Vector2 lo(corners[0]);
    // Pixels to the area's canvas units; images are anchored at its bottom-left corner.
    const float unitsPerPixel = area->rect().width / (corners[2].x - corners[0].x);
    if (!std::isfinite(unitsPerPixel)) return;
    // With an area 540 units wide shown over 360 pixels the factor is 1.5, so a base 100 pixels
    // right of the corner lands at x 150.
    if (engine::RectTransform* base = baseImage.get()) base->anchoredPosition = (stick->basePosition() - lo) * unitsPerPixel;
    if (engine::RectTransform* knob = knobImage.get()) knob->anchoredPosition = (stick->handlePosition() - lo) * unitsPerPixel;
}

}  // namespace game
