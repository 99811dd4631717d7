/*
 * Turns finger movement around a centre point into a wheel angle and a virtual axis value. Pointer
 * events change wheelAngle and _rotWheel through ApplyDrag; UpdateWheel, registered while the
 * wheel is active, returns a released wheel to 0, rotates both graphics and publishes the value.
 * OnFrame works apart from this: it times the drag from the last stored event and sets changepos.
 */
#include "movement/SteeringWheel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/VirtualInput.h"

namespace game {

using engine::Input;
using engine::Log;
using engine::Vector2;
using engine::VirtualInput;
namespace math = engine::math;

namespace {

// Formats a number and a tag on the stack: these lines are written every frame.
template <size_t N>
std::string_view NumberLine(char (&buffer)[N], float value, const char* tag) {
    const int length = std::snprintf(buffer, N, "%g%s", value, tag);
    // snprintf returns the length it wanted, which may exceed the buffer, or a negative number on
    // failure; the clamp keeps the view inside the buffer. The view is valid only as long as that
    // buffer.
    return {buffer, static_cast<size_t>(std::clamp(length, 0, static_cast<int>(N) - 1))};
}

}  // namespace

// Copies settings and references; angles, timer, drag state and changepos take their defaults.
// Copying updateId_ would let the copy's deactivation remove the original's update. A new setting
// has to be added to this list by hand.
SteeringWheel::SteeringWheel(const SteeringWheel& other)
    : Script(other),
      PointerHandler(other),
      axis(other.axis),
      wheel(other.wheel),
      wheelTR(other.wheelTR),
      maximumSteeringAngle(other.maximumSteeringAngle),
      wheelReleasedSpeed(other.wheelReleasedSpeed),
      valueMultiplier(other.valueMultiplier),
      circle2(other.circle2),
      pointerId(other.pointerId),
      maxTimer(other.maxTimer) {}

void SteeringWheel::Fields(engine::FieldVisitor& v) {
    v("axis", axis);
    v("wheel", wheel);
    v("wheelTR", wheelTR);
    v("centerPoint", centerPoint);
    v("maximumSteeringAngle", maximumSteeringAngle);
    v("wheelReleasedSpeed", wheelReleasedSpeed);
    v("valueMultiplier", valueMultiplier);
    v("wheelAngle", wheelAngle);
    v("_rotWheel", _rotWheel);
    v("wheelPrevAngle", wheelPrevAngle);
    v("wheelBeingHeld", wheelBeingHeld);
    v("m_value", m_value);
    v("circle2", circle2);
    v("pointerId", pointerId);
    v("rotatedWheel", rotatedWheel);
    v("timer", timer);
    v("drag", drag);
    v("changepos", changepos);
    v("maxTimer", maxTimer);
}

// Replaces references copied from another wheel, which would still point at that wheel's graphic.
void SteeringWheel::OnCreate() {
    wheel = entity().Get<engine::Graphic>();
    wheelTR = entity().Get<engine::RectTransform>();
}

// The callback captures this, so it must be unregistered before the wheel is destroyed. The axis
// name must not change while active, because OnDeactivate unregisters by the current name.
void SteeringWheel::OnActivate() {
    VirtualInput::RegisterAxis(axis);
    updateId_ = VirtualInput::RegisterUpdate([this] { UpdateWheel(); }, this);
}

void SteeringWheel::OnDeactivate() {
    // The update goes first, so it can't write to an axis that is already unregistered.
    VirtualInput::UnregisterUpdate(updateId_);
    updateId_ = 0;
    VirtualInput::UnregisterAxis(axis);
}

void SteeringWheel::OnFrame() {
    if (Input::GetMouseButtonDown(0)) {
        drag = true;
        // The stored event describes the wheel's own press. A press the wheel did not receive
        // this frame (on the joystick, say) has not dragged the wheel, whatever the old event
        // said when its press ended.
        if (currentPointerEventData && eventFrame_ != engine::Time::frameCount()) {
            currentPointerEventData->isDragging = false;
        }
    }
    // A release leaves timer and changepos as they are until a later press.
    if (Input::GetMouseButtonUp(0)) {
        drag = false;
        return;
    }
    if (!drag) return;
    if (currentPointerEventData && currentPointerEventData->isDragging) {
        timer += engine::Time::deltaTime();
        char line[48];
        Log::Debug(NumberLine(line, timer, "SdaSdaNot"));
        // The comparison is strict: with maxTimer 1 and frames of 0.25 s, the fourth frame reaches
        // 1 and changes nothing, the fifth clears changepos.
        if (timer > maxTimer) {
            Log::Debug("SdaSdaPause");
            changepos = false;
        }
    } else {
        timer = 0;
        changepos = true;
        Log::Debug("SdaSda");
    }
}

float SteeringWheel::PointerAngle(Vector2 pointer, Vector2 center) {
    const Vector2 up(0, 1);
    const Vector2 d = pointer - center;
    const float denominator = std::sqrt(glm::dot(up, up) * glm::dot(d, d));
    // Written as a negation so that NaN returns 0 as well as a pointer on the centre.
    if (!(denominator >= 1e-15f)) return 0;
    // Rounding can push the quotient just past 1, where acos gives NaN. Points straight right and
    // straight left both give 90, so ApplyDrag has to work out the side itself.
    const float cosine = std::clamp(glm::dot(up, d) / denominator, -1.0f, 1.0f);
    const float degrees = std::acos(cosine) * math::kRadToDeg;
    return std::isfinite(degrees) ? degrees : 0.0f;
}

void SteeringWheel::Store(const engine::PointerEvent& event) {
    currentPointerEventData = event;
    eventFrame_ = engine::Time::frameCount();
}

void SteeringWheel::OnPointerDown(engine::PointerEvent& event) {
    Store(event);
    wheelBeingHeld = true;
    if (const engine::RectTransform* rect = wheelTR.get()) centerPoint = rect->ScreenPoint();
    // Starting from the touch point keeps the first drag event from making the wheel jump.
    wheelPrevAngle = PointerAngle(event.position, centerPoint);
}

void SteeringWheel::OnPointerDrag(engine::PointerEvent& event) {
    Store(event);
    ApplyDrag(event);
}

void SteeringWheel::OnPointerUp(engine::PointerEvent& event) {
    Store(event);
    // Zeroed before the last drag is applied, so _rotWheel keeps only the travel since the
    // previous event.
    _rotWheel = 0;
    ApplyDrag(event);
    wheelBeingHeld = false;
}

void SteeringWheel::ApplyDrag(const engine::PointerEvent& event) {
    Log::Debug("Dragged");
    const float a = PointerAngle(event.position, centerPoint);
    const Vector2 offset = event.position - centerPoint;
    float r = _rotWheel;
    // Close to the centre a tiny movement swings the angle widely, so nothing is added within 20
    // pixels. wheelPrevAngle is still updated below, which avoids a jump when the finger leaves
    // that zone.
    if (glm::dot(offset, offset) >= kDeadZonePixels * kDeadZonePixels) {
        const float delta = a - wheelPrevAngle;
        // The unsigned angle grows clockwise on the right and shrinks clockwise on the left. Going
        // from 80 to 90 on the right adds 10; going from 90 to 80 on the left adds 10 too.
        if (event.position.x > centerPoint.x) {
            wheelAngle += delta;
            r = _rotWheel + delta;
        } else {
            wheelAngle -= delta;
            r = _rotWheel - delta;
        }
    }
    _rotWheel = std::clamp(r, -kMaxKnobAngle, kMaxKnobAngle);
    if (wheelAngle > 360) {
        wheelAngle -= 360;
    } else if (wheelAngle < -360) {
        wheelAngle += 360;
    }
    wheelPrevAngle = a;
}

void SteeringWheel::UpdateWheel() {
    if (!wheelBeingHeld && wheelAngle != 0) {
        const float d = wheelReleasedSpeed * engine::Time::deltaTime();
        // A step longer than what remains ends at 0 instead of swinging past it: at 350 degrees
        // per second and 0.02 s the step is 7, so an angle of 5 becomes 0.
        if (std::abs(d) > std::abs(wheelAngle)) {
            wheelAngle = 0;
        } else if (wheelAngle > 0) {
            wheelAngle -= d;
        } else {
            wheelAngle += d;
        }
        char line[48];
        Log::Debug(NumberLine(line, d, "DeltaAngle"));
    }
    if (engine::RectTransform* rect = wheelTR.get()) {
        rect->transform().SetLocalRotation(math::Euler(0, 0, -wheelAngle));
    }
    // Passed without the minus used above, so for the same drag this graphic turns the opposite
    // way.
    if (engine::Entity* knob = circle2.get()) knob->transform().SetLocalRotation(math::Euler(0, 0, _rotWheel));
    // An editor-set zero maximum would divide by zero; the wheel then publishes nothing.
    m_value = maximumSteeringAngle != 0 ? wheelAngle * valueMultiplier / maximumSteeringAngle : 0.0f;
    // The value is not clamped: with maximum 200 and multiplier 1, an angle of 100 gives 0.5 and
    // 300 gives 1.5.
    VirtualInput::SetAxis(axis, m_value);
}

}  // namespace game
