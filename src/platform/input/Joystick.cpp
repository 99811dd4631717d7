/*
 * Turns the pointer positions routed to a joystick into a deflection no longer than 1. A press
 * marks it held and may move the base, drags measure from that base, and Release undoes both, also
 * when the component goes inactive.
 */
#include "platform/input/Joystick.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"

namespace engine {
namespace {

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

Vector2 ClampToRect(Vector2 p, const ScreenRect& r) {
    // Negative sizes count as 0, since std::clamp needs a low bound no greater than the high one.
    return {std::clamp(p.x, r.x, r.x + std::max(r.width, 0.0f)), std::clamp(p.y, r.y, r.y + std::max(r.height, 0.0f))};
}

}  // namespace

Joystick::Joystick(const Joystick& other)
    : Component(other),
      kind(other.kind),
      handleRange(other.handleRange),
      deadZone(other.deadZone),
      restPosition_(other.restPosition_),
      area_(other.area_),
      basePosition_(other.restPosition_) {}

void Joystick::SetLayout(Vector2 base, ScreenRect area) {
    restPosition_ = base;
    area_ = area;
    // During a hold the base stays put; Release then takes it to the new resting place.
    if (!held_) basePosition_ = base;
}

void Joystick::OnPointerDown(Vector2 screenPosition) {
    if (!isActiveAndEnabled() || !Finite(screenPosition)) return;
    held_ = true;
    if (kind == JoystickKind::Dynamic) basePosition_ = ClampToRect(screenPosition, area_);
    OnDrag(screenPosition);
}

void Joystick::OnDrag(Vector2 screenPosition) {
    if (!held_ || !Finite(screenPosition)) return;
    input_ = {0, 0};
    // Written as a negation so that a NaN range is refused along with zero and negative ones
    // before the division.
    if (!(handleRange > 0)) return;
    Vector2 v = (screenPosition - basePosition_) / handleRange;
    // hypot: squaring a far-off finger's offset would overflow to infinity.
    float magnitude = std::hypot(v.x, v.y);
    if (!std::isfinite(magnitude) || magnitude <= deadZone || magnitude == 0) return;
    // With a range of 100, an offset of (30, 40) gives (0.3, 0.4), while (300, 400) has magnitude
    // 5 and is scaled to (0.6, 0.8).
    input_ = magnitude > 1 ? v / magnitude : v;
}

void Joystick::OnPointerUp() { Release(); }

void Joystick::Release() {
    held_ = false;
    input_ = {0, 0};
    basePosition_ = restPosition_;
}

void Joystick::Fields(FieldVisitor& v) {
    v("kind", kind);
    v("handleRange", handleRange);
    v("deadZone", deadZone);
}

void Joystick::OnAttach() { world().System<InputSystem>().RegisterJoystick(this); }

void Joystick::OnDetach() {
    if (InputSystem* input = world().FindSystem<InputSystem>()) input->UnregisterJoystick(this);
}

void Joystick::OnActiveChanged(bool active) {
    if (!active) Release();
}

}  // namespace engine
