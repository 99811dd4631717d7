/*
 * Turns the four inputs into velocities on the driven body, once per physics step. Drive finds the
 * body, records its starting pose, switches driving on or off, then splits the horizontal velocity
 * into forward and sideways parts and moves each towards its target at a limited rate. It writes
 * velocities rather than applying forces, so Bullet still handles gravity and collisions.
 * ResetToInitialPose depends on the pose that the first Drive with a body records.
 */
#include "platform/physics/CarController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

CarController::CarController(const CarController& other)
    : Component(other),
      motor(other.motor),
      steering(other.steering),
      boost(other.boost),
      handbrake(other.handbrake),
      tuning(other.tuning),
      carBody(other.carBody) {}

void CarController::Fields(FieldVisitor& v) {
    v("motor", motor);
    v("steering", steering);
    v("boost", boost);
    v("handbrake", handbrake);
    v("maxSpeed", tuning.maxSpeed);
    v("maxReverseSpeed", tuning.maxReverseSpeed);
    v("acceleration", tuning.acceleration);
    v("brakeDeceleration", tuning.brakeDeceleration);
    v("coastDeceleration", tuning.coastDeceleration);
    v("handbrakeDeceleration", tuning.handbrakeDeceleration);
    v("boostSpeedBonus", tuning.boostSpeedBonus);
    v("boostAccelerationBonus", tuning.boostAccelerationBonus);
    v("turnRate", tuning.turnRate);
    v("fullTurnSpeed", tuning.fullTurnSpeed);
    v("grip", tuning.grip);
    v("handbrakeGrip", tuning.handbrakeGrip);
    v("carBody", carBody);
}

void CarController::OnAttach() {
    physics_ = &world().System<PhysicsWorld>();
    physics_->Register(*this);
}

void CarController::OnDetach() {
    if (!physics_) return;
    physics_->Unregister(*this);
    physics_ = nullptr;
}

// The search runs once even if it finds nothing, but a carBody assigned later still works because
// the reference is read on each call. A body that is not simulated counts as none.
PhysicsBody* CarController::FindBody() {
    // The car is usually built after its controller is added, so look once, at first use.
    if (!carBody && !searchedBody_) {
        searchedBody_ = true;
        carBody = entity().GetInChildren<CarBody>(true);
    }
    CarBody* holder = carBody.get();
    PhysicsBody* body = holder ? holder->entity().Get<PhysicsBody>() : nullptr;
    return body && body->simulated() ? body : nullptr;
}

void CarController::Immobilize() {
    if (PhysicsBody* body = FindBody()) {
        body->SetVelocity(Vector3(0));
        body->SetAngularVelocity(Vector3(0));
    }
}

void CarController::ResetToInitialPose() {
    Immobilize();
    // Before the first step with a body there is no pose to return to, so the car is only stopped.
    if (PhysicsBody* body = FindBody(); body && poseRecorded_) {
        body->transform().SetPositionAndRotation(initialPosition_, initialRotation_);
    }
    world().teleported.Raise(entity());
}

// Being const, this does not search: it gives 0 until carBody is set or FindBody has filled it.
float CarController::forwardSpeed() const {
    const CarBody* holder = carBody.get();
    const PhysicsBody* body = holder ? holder->entity().Get<PhysicsBody>() : nullptr;
    return body ? glm::dot(body->velocity(), body->transform().forward()) : 0.0f;
}

// Acts only on a change of state, so restFriction_ holds the body's own friction and is not
// overwritten with the 0 set while driving.
void CarController::SetDriving(PhysicsBody* body, bool driving) {
    if (driving == driving_) return;
    driving_ = driving;
    if (!body) return;
    if (driving) {
        restFriction_ = body->friction();
        body->SetFriction(0);
        body->SetFreezeRotation(true, body->freezeRotationY(), true);
    } else {
        body->SetFriction(restFriction_);
    }
}

void CarController::Drive(float dt) {
    PhysicsBody* body = FindBody();
    if (body && !poseRecorded_) {
        poseRecorded_ = true;
        initialPosition_ = body->transform().position();
        initialRotation_ = body->transform().rotation();
    }
    const bool drive = body && !body->isKinematic() && isActiveAndEnabled() && carBody->isActiveAndEnabled();
    // Must come before the early return, so that switching off gives the body its friction back.
    SetDriving(body, drive);
    // In the air the car keeps its velocity and spin: no throttle, grip or steering applies.
    if (!drive || !body->HasGroundContact()) return;

    // Flattened so that slopes do not turn throttle into lift. A car pointing straight up or down
    // has no heading and is left alone.
    const Vector3 forward = math::SafeNormalize(Vector3(body->transform().forward().x, 0, body->transform().forward().z));
    if (forward == Vector3(0)) return;
    // A quarter turn clockwise seen from above: forward (0, 0, 1) gives right (1, 0, 0).
    const Vector3 right(forward.z, 0, -forward.x);
    const Vector3 velocity = body->velocity();
    float along = glm::dot(velocity, forward);
    float across = glm::dot(velocity, right);

    const CarTuning& t = tuning;
    // std::clamp lets NaN through, so non-finite inputs become 0 before they can reach the body's
    // velocity.
    const float throttle = std::clamp(std::isfinite(motor) ? motor : 0.0f, -1.0f, 1.0f);
    const float boostAmount = std::clamp(std::isfinite(boost) ? boost : 0.0f, 0.0f, 1.0f);
    const float steer = std::clamp(std::isfinite(steering) ? steering : 0.0f, -1.0f, 1.0f);

    // With the default tuning, full throttle and full boost aim for 17 * 1.4 = 23.8 m/s; full
    // reverse without boost aims for -7.
    float target = throttle * (throttle >= 0 ? t.maxSpeed : t.maxReverseSpeed) * (1 + boostAmount * t.boostSpeedBonus);
    float rate;
    if (handbrake) {
        target = 0;
        rate = t.handbrakeDeceleration;
    } else if (throttle == 0) {
        rate = t.coastDeceleration;
    } else if (along * target < 0) {
        // Opposite signs mean braking: rolling at 10 with target -7 gives -70. Once the car has
        // stopped the product is 0 and the acceleration rate takes over.
        rate = t.brakeDeceleration;
    } else {
        rate = t.acceleration * (1 + boostAmount * t.boostAccelerationBonus);
    }
    along = math::MoveTowards(along, target, rate * dt);
    across = math::MoveTowards(across, 0.0f, (handbrake ? t.handbrakeGrip : t.grip) * dt);
    // The vertical part is carried over unchanged, so gravity and bumps keep working.
    body->SetVelocity(forward * along + right * across + Vector3(0, velocity.y, 0));

    // Turning follows the direction of travel, as a car's wheels do: steering right while
    // reversing swings the nose left.
    const float turnScale = std::clamp(std::abs(along) / std::max(t.fullTurnSpeed, 1e-3f), 0.0f, 1.0f);
    // At 2.5 m/s with the defaults the scale is 0.5, so full steering turns at 80 degrees per
    // second. The lower limit on fullTurnSpeed avoids a division by zero.
    const float yawRate = steer * t.turnRate * math::kDegToRad * turnScale * (along >= 0 ? 1.0f : -1.0f);
    const Vector3 spin = body->angularVelocity();
    body->SetAngularVelocity(Vector3(spin.x, yawRate, spin.z));
}

}  // namespace engine
