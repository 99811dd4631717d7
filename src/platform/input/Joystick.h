#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/input/JoystickKind.h"
#include "platform/render/ScreenRect.h"

namespace engine {

// The maths of an on-screen joystick. Whoever lays the control out sets its base and area
// (screen pixels, origin bottom left) and forwards the pointer events routed to it; whoever
// draws it reads basePosition() and handlePosition(). Values are 0 while released or
// inactive, and never NaN: a finger exactly on the centre reads 0.
class Joystick : public Component {
public:
    JoystickKind kind = JoystickKind::Fixed;
    // Pixels from the base to full deflection.
    float handleRange = 100;
    // Deflections below this fraction of the range read 0.
    float deadZone = 0;

    Joystick() = default;
    // Copies the settings and layout, not a finger in progress.
    Joystick(const Joystick& other);

    // `base`: the base's resting place; `area`: where a dynamic base may follow the finger.
    void SetLayout(Vector2 base, ScreenRect area);

    void OnPointerDown(Vector2 screenPosition);
    void OnDrag(Vector2 screenPosition);
    void OnPointerUp();

    // In [−1, 1], inside the unit circle together.
    float Horizontal() const { return input_.x; }
    float Vertical() const { return input_.y; }
    Vector2 Direction() const { return input_; }
    bool held() const { return held_; }

    Vector2 restPosition() const { return restPosition_; }
    ScreenRect area() const { return area_; }
    // Where the base is drawn now: a dynamic base sits where the finger landed.
    Vector2 basePosition() const { return basePosition_; }
    Vector2 handlePosition() const { return basePosition_ + input_ * handleRange; }

    void Fields(FieldVisitor& v) override;

protected:
    void OnAttach() override;
    void OnDetach() override;
    void OnActiveChanged(bool active) override;

private:
    void Release();

    Vector2 restPosition_{0, 0};
    ScreenRect area_{};
    Vector2 basePosition_{0, 0};
    Vector2 input_{0, 0};
    bool held_ = false;
};

}  // namespace engine
