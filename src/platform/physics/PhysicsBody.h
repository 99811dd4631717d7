#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class btCollisionObject;
class btCompoundShape;
class btRigidBody;

namespace engine {

class Collider;
class PhysicsWorld;

enum class ForceMode {
    // A velocity change of force / mass, at once.
    Impulse,
    // An acceleration (mass ignored) acting through the next step: velocity change force × step.
    Acceleration,
};

// A rigid body on its entity. Its shape is the box colliders (not triggers) on the entity and
// its children down to the next body. While active and enabled it is simulated:
//   - dynamic: gravity, forces and contacts move it; after each step its world pose is written
//     to the transform. A transform changed by a script (or the body's parent moving) between
//     steps teleports the body there before the next step, keeping its velocity.
//   - kinematic: its transform drives it (a script or a navigation agent moves it); it pushes
//     dynamic bodies but nothing moves it.
// Units: metres, seconds, kilograms; angular velocity in radians per second.
class PhysicsBody final : public Component {
public:
    PhysicsBody();
    // Copies the settings, not the simulation state (a copy starts at rest).
    PhysicsBody(const PhysicsBody& other);
    ~PhysicsBody() override;
    // As the copy constructor, for a copy kept for reuse (inactive, so out of the simulation):
    // its collider list keeps its storage.
    void ResetFrom(const PhysicsBody& other);

    float mass() const { return mass_; }
    // Clamped to at least 1e-3.
    void SetMass(float mass);
    Vector3 velocity() const;
    void SetVelocity(const Vector3& velocity);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& velocity);
    // Ignored while kinematic or switched off.
    void AddForce(const Vector3& force, ForceMode mode);

    bool isKinematic() const { return isKinematic_; }
    void SetKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    // Linear and angular drag, per second: without other forces speed decays as e^(−drag·t).
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    // Sliding friction against the ground and other bodies (static colliders have 1).
    float friction() const { return friction_; }
    void SetFriction(float friction);
    // Blocks turning about the world axes (x and z keep a car upright).
    bool freezeRotationX() const { return freezeRotation_[0]; }
    bool freezeRotationY() const { return freezeRotation_[1]; }
    bool freezeRotationZ() const { return freezeRotation_[2]; }
    void SetFreezeRotation(bool x, bool y, bool z);

    // True if the last step left the body touching something below it (a contact normal with
    // an upward part of at least `minNormalY`).
    bool HasGroundContact(float minNormalY = 0.5f) const;
    // True while the body takes part in the simulation.
    bool simulated() const { return rigidBody_ != nullptr; }

    void Fields(FieldVisitor& v) override;

protected:
    void OnAttach() override;
    void OnDetach() override;
    void OnActiveChanged(bool active) override;

private:
    friend class Collider;
    friend class PhysicsWorld;
    friend class TriggerTracker;

    static constexpr int kObjectKind = 2;

    // The body that owns a Bullet object, or nullptr.
    static PhysicsBody* OfObject(const btCollisionObject& object);
    const std::vector<Collider*>& colliders() const { return colliders_; }

    void Refresh();
    void Create();
    void Destroy();
    void AddToWorld();
    void RemoveFromWorld();
    void Reinsert();
    void ApplySettings();
    void UpdateMassProperties();
    void RebuildShape();
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    // The collider moved or resized relative to the body.
    void UpdateChild(Collider& collider, bool resized);
    // Transform → Bullet when the transform changed since the last write.
    void PushPose();
    // Bullet → transform after a step (dynamic bodies only).
    void PullPose();
    bool keepsUpright() const { return freezeRotation_[0] && freezeRotation_[2] && !freezeRotation_[1]; }

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float friction_ = 0.6f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    bool freezeRotation_[3] = {false, false, false};

    PhysicsWorld* physics_ = nullptr;
    size_t registryIndex_ = 0;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btRigidBody> rigidBody_;
    std::vector<Collider*> colliders_;
    int filterLayer_ = -1;
    uint64_t writtenStamp_ = 0;
};

}  // namespace engine
