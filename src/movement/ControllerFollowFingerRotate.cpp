/*
 * Turns a horizontal drag into a rotation of the centre entity, which carries this one round. A
 * press records where the finger and the virtual point are, and each held frame recomputes the
 * point from the travel since then and passes it to RotatingAround. The mode string links the two
 * halves: Place stores it while setting the starting offset, and RotatingAround picks the axis
 * from it.
 */
#include "movement/ControllerFollowFingerRotate.h"

#include <cmath>

#include "platform/input/Input.h"
#include "platform/render/Screen.h"

namespace game {

using engine::Input;
using engine::Vector3;
namespace math = engine::math;

void ControllerFollowFingerRotate::Fields(engine::FieldVisitor& v) {
    v("center", center);
    v("speedRotate", speedRotate);
    v("radius", radius);
    v("charDirect", charDirect);
    v("rotateType", rotateType);
    v("nameType", nameType);
    v("ccw", ccw);
    v("moveStepUnit", moveStepUnit);
    v("moveRange", moveRange);
}

void ControllerFollowFingerRotate::Place(const char* mode, const Vector3& offsetAxis) {
    nameType = mode;
    transform().SetPosition(Vector3(0));
    indicator = Vector3(0);
    // Straightened before the offset is applied: once this entity is a child of the centre,
    // turning the centre afterwards would swing it off its starting place.
    if (engine::Entity* c = center.get()) c->transform().SetLocalRotation({1, 0, 0, 0});
    transform().Translate(offsetAxis * radius);
}

// Each mode's offset is perpendicular to the axis RotatingAround uses for it: RotateZ offsets up
// and turns about forward, RotateX offsets right and turns about up, RotateY offsets forward and
// turns about right.
void ControllerFollowFingerRotate::RotateZ() { Place("RotateZ", math::kUp); }
void ControllerFollowFingerRotate::RotateX() { Place("RotateX", math::kRight); }
void ControllerFollowFingerRotate::RotateY() { Place("RotateY", math::kForward); }

void ControllerFollowFingerRotate::CCW() {
    charDirect = 1;
    ccw = "CCW";
    ResetTransform();
}

void ControllerFollowFingerRotate::CW() {
    charDirect = -1;
    ccw = "CW";
    ResetTransform();
}

void ControllerFollowFingerRotate::ResetTransform() {
    if (nameType == "RotateZ") {
        RotateZ();
    } else if (nameType == "RotateX") {
        RotateX();
    } else if (nameType == "RotateY") {
        RotateY();
    }
}

void ControllerFollowFingerRotate::OnStart() {
    // Start-up overrides the mode and direction loaded into the fields.
    RotateZ();
    CCW();
    if (engine::Entity* c = center.get()) entity().SetParent(c, true);
    moveRange = moveStepUnit * 0.5f;
    const float width = static_cast<float>(engine::Screen::width());
    deltaSpeed = {width, width};
}

void ControllerFollowFingerRotate::OnFrame() {
    if (Input::GetMouseButtonDown(0)) {
        posStart = Input::mousePosition();
        worldStartPos.x = moveStepUnit.x * posStart.x / deltaSpeed.x;
        worldDistance.x = worldStartPos.x - indicator.x;
        worldStartPos.y = moveStepUnit.y * posStart.y / deltaSpeed.y;
        worldDistance.y = worldStartPos.y - indicator.z;
    }
    if (Input::GetMouseButton(0)) {
        posDistance = Input::mousePosition() - posStart;
        indicator.x = posDistance.x * moveStepUnit.x / deltaSpeed.x + worldStartPos.x - worldDistance.x;
        indicator.z = posDistance.y * moveStepUnit.y / deltaSpeed.y + worldStartPos.y - worldDistance.y;
        RotatingAround(indicator);
    }
}

void ControllerFollowFingerRotate::RotatingAround(const Vector3& point) {
    engine::Entity* c = center.get();
    if (!c) return;
    const Vector3 p = c->transform().position();
    float a = std::atan2(p.y, p.x) * math::kRadToDeg;
    Vector3 axis;
    if (nameType == "RotateZ") {
        axis = math::kForward;
        a += 90;
    } else if (nameType == "RotateX") {
        axis = math::kUp;
        a -= 90;
    } else if (nameType == "RotateY") {
        axis = math::kRight;
        a -= 90;
    } else {
        return;
    }
    // With the centre at the world origin, a is 90 in RotateZ mode, so a point.x of 1 at speed 0.5
    // gives 45 degrees, or -45 clockwise.
    c->transform().SetLocalRotation(math::AngleAxis(point.x * a * speedRotate * static_cast<float>(charDirect), axis));
}

}  // namespace game
