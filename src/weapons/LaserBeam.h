#pragma once
#include "platform/core/Entity.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Script.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Ray.h"

namespace game {

// A charge-limited beam: shown while the primary pointer is held and charge is left (it
// drains at 2 s per second, so a full 5 s charge gives 2.5 s of beam) and recharging at 1 s per
// second while the pointer is up. The horizontal mouse axis turns the entity (smoothed yaw).
// The ray's origin is fixed where startPos stood on creation.
class LaserBeam : public engine::Script {
private:
    float maxLength = 25;
    float maxDuration = 5;

public:
    engine::Ref<engine::Entity> startPos;
    engine::Ref<engine::Entity> endPos;

private:
    float mouseSensitivity = 4;
    float rotationSmoothTime = 0.12f;
    engine::Vector3 rotationSmoothVelocity{0};
    engine::Vector3 currentRotation{0};
    float chargeDuration = 0;
    float xRot = 0;
    engine::Ray ray;
    engine::RaycastHit hitInfo;
    engine::Ref<engine::LineRenderer> effect;

public:
    static constexpr float kBeamWidth = 0.1f;
    static constexpr float kDrainRate = 2;

    void OnCreate() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnPhysicsStep() override;
    void Fields(engine::FieldVisitor& v) override;

    float charge() const { return chargeDuration; }
    bool beamShown() const { return static_cast<bool>(effect); }

    // A critically damped spring step from `current` towards `target` (no speed limit).
    static engine::Vector3 SmoothDamp(const engine::Vector3& current, const engine::Vector3& target,
                                      engine::Vector3& velocity, float smoothTime, float dt);

private:
    void RemoveEffect();
};

}  // namespace game
