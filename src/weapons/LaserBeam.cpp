/*
 * Runs a pointer-held beam across the engine's callbacks. OnFrame casts the ray, places endPos and
 * smooths the yaw; OnLateFrame then draws between the two ends and spends or restores charge;
 * OnPhysicsStep applies the yaw to the entity.
 */
#include "weapons/LaserBeam.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"

namespace game {

using engine::Vector3;
namespace math = engine::math;

void LaserBeam::Fields(engine::FieldVisitor& v) {
    v("maxLength", maxLength);
    v("maxDuration", maxDuration);
    v("startPos", startPos);
    v("endPos", endPos);
    v("mouseSensitivity", mouseSensitivity);
    v("rotationSmoothTime", rotationSmoothTime);
    v("effect", effect);
}

void LaserBeam::OnCreate() {
    if (const engine::Entity* start = startPos.get()) ray.origin = start->transform().position();
    chargeDuration = maxDuration;
}

// Velocity is carried from call to call, so the caller must keep it untouched between steps. The
// decay factor approximates exp(-x). From rest at 0 towards 10 with smoothTime 0.12 and dt 0.02,
// omega is 16.7, x is 0.33, decay is 0.717 and the step lands near 0.44.
Vector3 LaserBeam::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                              float dt) {
    // A zero smoothing time would make the spring infinitely stiff.
    const float omega = 2.0f / std::max(0.0001f, smoothTime);
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector3 change = current - target;
    const Vector3 temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    Vector3 output = target + (change + temp) * decay;
    // Never overshoot the target.
    if (glm::dot(target - current, output - target) > 0) {
        output = target;
        velocity = Vector3(0);
    }
    return output;
}

void LaserBeam::OnFrame() {
    const engine::Entity* start = startPos.get();
    ray.direction = start ? math::SafeNormalize(start->transform().forward()) : Vector3(0);
    const bool struck = engine::Physics::Raycast(ray.origin, ray.direction, &hitInfo, engine::Physics::kInfinity,
                                                 engine::Physics::kAllLayers, true);
    if (engine::Entity* end = endPos.get()) {
        // The cast has no length limit, so maxLength matters only on a miss: a hit 40 units away
        // puts the end at 40, a miss at 25.
        end->transform().SetPosition(struck ? hitInfo.point : ray.GetPoint(maxLength));
    }
    xRot += engine::Input::GetAxis("Mouse X") * mouseSensitivity;
    currentRotation = SmoothDamp(currentRotation, Vector3(0, xRot, 0), rotationSmoothVelocity, rotationSmoothTime,
                                 engine::Time::deltaTime());
}

void LaserBeam::OnLateFrame() {
    const float dt = engine::Time::deltaTime();
    if (!engine::Input::GetMouseButton(0)) {
        RemoveEffect();
        if (chargeDuration < maxDuration) chargeDuration += dt;
        return;
    }
    // Charge does not recover while the pointer stays down, so a spent beam returns only after a
    // release has lifted the charge to 0 or more.
    if (chargeDuration < 0) {
        RemoveEffect();
        return;
    }
    engine::LineRenderer* line = effect.get();
    if (!line) {
        line = entity().Add<engine::LineRenderer>();
        effect = line;
    }
    const engine::Entity* start = startPos.get();
    const engine::Entity* end = endPos.get();
    line->SetPositionCount(2);
    line->SetPosition(0, start ? start->transform().position() : ray.origin);
    line->SetPosition(1, end ? end->transform().position() : ray.GetPoint(maxLength));
    line->startWidth = kBeamWidth;
    line->endWidth = kBeamWidth;
    line->useWorldSpace = true;
    // Drained also at exactly 0: a charge that lands on 0 would otherwise hold the beam on
    // for as long as the finger stays down.
    if (chargeDuration >= 0) chargeDuration -= kDrainRate * dt;
}

void LaserBeam::RemoveEffect() {
    if (engine::LineRenderer* line = effect.get()) engine::Destroy(line);
    // Cleared at once so beamShown turns false and the next press adds a new line. Calls without a
    // line do nothing, as happens on each idle frame.
    effect = nullptr;
}

void LaserBeam::OnPhysicsStep() { transform().SetRotation(math::Euler(currentRotation)); }

}  // namespace game
