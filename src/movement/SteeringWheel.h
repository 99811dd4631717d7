#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Entity.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Script.h"
#include "platform/input/VirtualInputService.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"

namespace game {

// The on-screen steering wheel. The finger turns the wheel's graphic (wheelAngle, degrees,
// positive clockwise); a released wheel turns back to 0 at wheelReleasedSpeed. The value
// wheelAngle / maximumSteeringAngle is published on the virtual axis `axis`. `changepos` tells
// the car input whether the player is steering right now: true while a finger is down and not
// dragging the wheel, false once it has dragged the wheel for more than maxTimer seconds.
// The UI delivers the wheel's pointer events to it (it is its own pointer handler).
class SteeringWheel : public engine::Script, public engine::PointerHandler {
public:
    static constexpr float kDeadZonePixels = 20;
    static constexpr float kMaxKnobAngle = 160;

    // The last pointer event the wheel received; empty until the first one.
    std::optional<engine::PointerEvent> currentPointerEventData;
    std::string axis = "Horizontal";
    engine::Ref<engine::Graphic> wheel;
    engine::Ref<engine::RectTransform> wheelTR;
    engine::Vector2 centerPoint{0};
    float maximumSteeringAngle = 200;
    float wheelReleasedSpeed = 350;
    float valueMultiplier = 1;
    float wheelAngle = 0;
    float _rotWheel = 0;
    float wheelPrevAngle = 0;
    bool wheelBeingHeld = false;
    float m_value = 0;
    // A second graphic, turned by _rotWheel.
    engine::Ref<engine::Entity> circle2;
    int pointerId = -98765;
    bool rotatedWheel = false;
    float timer = 0;
    bool drag = false;
    bool changepos = true;
    float maxTimer = 1;

    SteeringWheel() = default;
    // A copy starts unregistered, without pointer events.
    SteeringWheel(const SteeringWheel& other);

    float Value() const { return m_value; }
    float Angle() const { return wheelAngle; }

    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnFrame() override;
    void Fields(engine::FieldVisitor& v) override;

    void OnPointerDown(engine::PointerEvent& event) override;
    void OnPointerDrag(engine::PointerEvent& event) override;
    void OnPointerUp(engine::PointerEvent& event) override;

    // Unsigned degrees (0 to 180) between screen up and the pointer seen from the centre;
    // 0 on the centre itself.
    static float PointerAngle(engine::Vector2 pointer, engine::Vector2 center);
    // The per-frame update the virtual input service runs: release return, graphics, value.
    void UpdateWheel();

private:
    void Store(const engine::PointerEvent& event);
    void ApplyDrag(const engine::PointerEvent& event);

    engine::VirtualInputService::UpdateId updateId_ = 0;
    int64_t eventFrame_ = -1;
};

}  // namespace game
