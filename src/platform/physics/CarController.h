#pragma once
#include <cstddef>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/CarBody.h"
#include "platform/physics/CarTuning.h"

namespace engine {

class Entity;
class PhysicsBody;
class PhysicsWorld;

// Drives a car from four inputs, read at every physics step. The car is the PhysicsBody on
// the entity carrying `carBody` (found on this entity or below it when not set): an arcade
// model on that body, which holds the car's speed towards what the motor asks, removes
// sideways slip (grip) and turns it with the steering while its wheels are on the ground.
// Driving keeps the body upright (rotation about x and z frozen) and frictionless: the
// controller is its grip. With the controller or `carBody` switched off the body is left to
// physics again.
class CarController final : public Component {
public:
    CarController() = default;
    // Copies inputs and tuning, not the recorded pose.
    CarController(const CarController& other);

    // −1..1; negative drives backwards.
    float motor = 0;
    // −1..1; positive turns right (clockwise seen from above) when driving forwards.
    float steering = 0;
    // 0..1.
    float boost = 0;
    bool handbrake = false;

    CarTuning tuning;
    Ref<CarBody> carBody;

    // Stops the car dead (velocity and turning zero); the inputs stay as they are.
    void Immobilize();
    // Immobilises the car, puts its body back where it stood at the controller's first physics
    // step and clears its trails.
    void ResetToInitialPose();
    bool hasInitialPose() const { return poseRecorded_; }
    const Vector3& initialPosition() const { return initialPosition_; }
    const Quaternion& initialRotation() const { return initialRotation_; }
    // Speed along the car's forward direction (negative when reversing).
    float forwardSpeed() const;

    void Fields(FieldVisitor& v) override;

protected:
    void OnAttach() override;
    void OnDetach() override;

private:
    friend class PhysicsWorld;

    // The driven body, whether or not driving is switched on; nullptr if there is none.
    PhysicsBody* FindBody();
    void Drive(float dt);
    void SetDriving(PhysicsBody* body, bool driving);

    PhysicsWorld* physics_ = nullptr;
    size_t registryIndex_ = 0;
    bool searchedBody_ = false;
    bool poseRecorded_ = false;
    bool driving_ = false;
    float restFriction_ = 0;
    Vector3 initialPosition_{0};
    Quaternion initialRotation_{1, 0, 0, 0};
};

}  // namespace engine
