/*
 * Turns finger drags into the position of an indicator and makes this entity chase it. A press
 * records the finger and indicator positions; each held frame derives a new indicator point from
 * the travel since then, limits it to the range and moves the entity a step towards it. Screen y
 * becomes local z. Reaching the range limit starts a timer that takes the drag's starting point
 * afresh. Dragging does nothing until indicatorChild is set, by CreateIndicator or through the
 * field.
 */
#include "movement/ControllerFollowFinger.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"

namespace game {

using engine::Entity;
using engine::Input;
using engine::Quaternion;
using engine::Vector3;
namespace math = engine::math;

namespace {

const Quaternion kNoRotation{1, 0, 0, 0};

// A zero vector comes back as it is, which avoids dividing by zero when maxLength is negative;
// other vectors then shrink to zero. With maxLength 2.5, (3, 0, 4) becomes (1.5, 0, 2).
Vector3 ClampLength(const Vector3& v, float maxLength) {
    const float length = glm::length(v);
    if (length <= maxLength || length == 0) return v;
    return v / length * std::max(maxLength, 0.0f);
}

}  // namespace

void ControllerFollowFinger::Fields(engine::FieldVisitor& v) {
    v("moveSpeed", moveSpeed);
    v("rotateSpeed", rotateSpeed);
    v("rangeType", rangeType);
    v("movementType", movementType);
    v("ShowStop", ShowStop);
    v("FollowRotate", FollowRotate);
    v("unStop", unStop);
    v("moveStepUnit", moveStepUnit);
    v("moveRange", moveRange);
    v("parentChild", parentChild);
    v("indicatorChild", indicatorChild);
    v("isHolder", isHolder);
    v("roteteAngleY", roteteAngleY);
}

bool ControllerFollowFinger::CreateHolder(bool _holder, const std::string&) {
    if (parentChild) return _holder;
    engine::Scene& scene = entity().scene();
    Entity* holder = scene.Find("HolderPlayer");
    if (!holder || holder == &entity()) holder = scene.CreateEntity("HolderPlayer");
    parentChild = holder;
    // The holder takes over this entity's parent before the entity moves under it; in the other
    // order the holder would be given itself as parent.
    holder->SetParent(entity().parent());
    entity().SetParent(holder);
    transform().SetRotation(kNoRotation);
    holder->transform().SetRotation(kNoRotation);
    CreateIndicator();
    return _holder;
}

void ControllerFollowFinger::CreateIndicator() {
    roteteAngleY = 0;
    Entity* holder = parentChild.get();
    if (holder) holder->transform().SetRotation(kNoRotation);
    engine::Scene& scene = entity().scene();
    Entity* indicator = scene.Find("Indicator");
    if (!indicator) indicator = scene.CreateEntity("Indicator");
    indicator->SetName("Indicator");
    if (holder && holder != indicator) indicator->SetParent(holder);
    auto* renderer = indicator->Get<engine::MeshRenderer>();
    if (!renderer) {
        renderer = indicator->Add<engine::MeshRenderer>();
        renderer->SetMesh("Sphere");
    }
    indicator->transform().SetLocalScale(Vector3(0.4f));
    indicator->transform().SetLocalPosition(transform().localPosition() + Vector3(0, 0, 2));
    renderer->material()->color = engine::Color{1, 0, 0, 1};
    if (auto* collider = indicator->Get<engine::Collider>()) engine::Destroy(collider);
    indicatorChild = indicator;
}

// Returns the distance, not a yes or no; the caller compares it with the radius itself.
float ControllerFollowFinger::PointInsideSphere(const Vector3& point, const Vector3& center, float) const {
    return glm::distance(point, center);
}

void ControllerFollowFinger::OnStart() {
    if (Entity* holder = entity().scene().Find("HolderPlayer")) parentChild = holder;
    // Replaces a moveRange set in the editor: a moveStepUnit of 10 allows 5 to each side of the
    // origin.
    moveRange = moveStepUnit * 0.5f;
    posCenter = Vector3(0);
    const float width = static_cast<float>(engine::Screen::width());
    // Both axes divide by the screen width, so with equal step units a pixel moves the indicator
    // equally far on x and z.
    deltaSpeed = {width, width};
}

void ControllerFollowFinger::OnFrame() {
    if (!FollowRotate) {
        const Vector3 angles = math::EulerAngles(transform().rotation());
        if (glm::dot(angles, angles) >= 1e-10f) transform().SetRotation(kNoRotation);
    }
    const bool keepMovingAllowed = rangeType == RangeType::RECTANGLE &&
                                   (movementType == ControllerDirection::Horizontal ||
                                    movementType == ControllerDirection::Vertical);
    ShowStop = keepMovingAllowed;
    // unStop survives only for a rectangle with a single axis, so MovementFollow can use it
    // without checking the range type.
    if (!keepMovingAllowed) unStop = false;

    if (Input::GetMouseButtonDown(0)) GetDistanceMove();
    if (Input::GetMouseButton(0)) Movement();
    if (isReset) {
        resetTimer += engine::Time::deltaTime();
        if (resetTimer >= kResetDelay) {
            resetTimer = 0;
            isReset = false;
            // Starting afresh at the limit drops the finger's overshoot, so dragging back moves
            // the indicator at once instead of first retracing the excess.
            GetDistanceMove();
        }
    }
    if (Entity* holder = parentChild.get()) holder->transform().SetRotation(math::Euler(0, roteteAngleY, 0));
}

Vector3 ControllerFollowFinger::IndicatorLocalPosition() const {
    const Entity* indicator = indicatorChild.get();
    return indicator ? indicator->transform().localPosition() : Vector3(0);
}

void ControllerFollowFinger::GetDistanceMove() {
    posStart = Input::mousePosition();
    const Vector3 indicator = IndicatorLocalPosition();
    worldStartPos.x = moveStepUnit.x * posStart.x / deltaSpeed.x;
    worldDistance.x = worldStartPos.x - indicator.x;
    worldStartPos.y = moveStepUnit.y * posStart.y / deltaSpeed.y;
    worldDistance.y = worldStartPos.y - indicator.z;
}

void ControllerFollowFinger::Movement() {
    Entity* indicator = indicatorChild.get();
    if (!indicator) return;
    posDistance = Input::mousePosition() - posStart;
    // The start terms cancel down to the indicator's position at the press, so it does not jump to
    // the finger. On a screen 1080 pixels wide with a step unit of 10, 108 pixels of travel move
    // it by 1.
    Vector3 point(posDistance.x * moveStepUnit.x / deltaSpeed.x + worldStartPos.x - worldDistance.x,
                  indicator->transform().localPosition().y,
                  posDistance.y * moveStepUnit.y / deltaSpeed.y + worldStartPos.y - worldDistance.y);
    if (rangeType == RangeType::RECTANGLE) {
        // min/max rather than clamp: an editor-set negative range must not be undefined.
        point.x = std::min(std::max(point.x, -moveRange.x), moveRange.x);
        point.z = std::min(std::max(point.z, -moveRange.y), moveRange.y);
        if (std::abs(point.x) >= moveRange.x || std::abs(point.z) >= moveRange.y) isReset = true;
    } else if (PointInsideSphere(point, posCenter, moveRange.x) > moveRange.x) {
        isReset = true;
        point = posCenter + ClampLength(point - posCenter, moveRange.x);
    }
    indicator->transform().SetLocalPosition(point);
    MovementFollow();
}

void ControllerFollowFinger::MovementFollow() {
    const Vector3 indicator = IndicatorLocalPosition();
    const Vector3 own = transform().localPosition();
    if (FollowRotate) {
        // With unStop the entity can pass the indicator, so its facing follows the indicator's
        // offset from the holder's origin instead.
        const Vector3 d = unStop ? ClampLength(indicator, moveStepUnit.x) : indicator - own;
        if (glm::length(d) > 0.1f) {
            transform().SetLocalRotation(math::Slerp(transform().localRotation(), math::LookRotation(d), rotateSpeed));
        }
    }
    Vector3 goal = own;
    switch (movementType) {
        // With unStop the goal stays half the indicator's offset away from the entity, so it keeps
        // moving while the finger is held.
        case ControllerDirection::Horizontal: goal.x = unStop ? own.x + indicator.x * 0.5f : indicator.x; break;
        case ControllerDirection::Vertical: goal.z = unStop ? own.z + indicator.z * 0.5f : indicator.z; break;
        case ControllerDirection::Both:
        case ControllerDirection::Line:
            goal.x = indicator.x;
            goal.z = indicator.z;
            break;
    }
    // Covers a share of the remaining way: a speed of 10 over 0.02 s gives 0.2. The clamp stops a
    // long frame from overshooting the goal.
    transform().SetLocalPosition(math::Lerp(own, goal, math::Clamp01(moveSpeed * engine::Time::deltaTime())));
}

}  // namespace game
