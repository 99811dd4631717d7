#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/core/Bounds.h"
#include "platform/core/Component.h"
#include "platform/physics/OrientedBox.h"

class btBoxShape;
class btCollisionObject;

namespace engine {

class PhysicsBody;
class PhysicsWorld;

// A box-shaped collider (BoxCollider gives the box). While active and enabled it takes part in
// physics on its entity's layer:
//   - a trigger stands alone, follows its transform and reports overlaps (OnTriggerContact)
//     with any other enabled collider, triggers and static ones included;
//   - otherwise it is part of the nearest active PhysicsBody on its entity or a parent, or,
//     with no body, a static obstacle that follows its transform.
// A switched-off collider (disabled, or its entity inactive) is out of the simulation, ray
// casts and trigger contacts. Poses are read from transforms before each step, and only when
// the transform's world stamp changed.
class Collider : public Component {
public:
    Collider();
    // Copies the settings, not the simulation state.
    Collider(const Collider& other);
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);

    // The world box enclosing the collider, from its transform now (also while switched off).
    Bounds bounds() const { return worldBox().bounds(); }
    // The exact world box, recomputed when the transform or the local box changes.
    const OrientedBox& worldBox() const;
    // The body that carries this collider (its shape, or for a trigger the body it rides on),
    // or nullptr (static, or switched off). A trigger ignores the colliders of its own body.
    PhysicsBody* attachedBody() const { return body_; }

    void Fields(FieldVisitor& v) override;

protected:
    // The box in the entity's local space (scaled by the transform).
    virtual void LocalBox(Vector3& center, Vector3& size) const = 0;
    // Derived classes call this when LocalBox's answer changes.
    void ShapeChanged();

    void OnAttach() override;
    void OnDetach() override;
    void OnActiveChanged(bool active) override;

private:
    friend class PhysicsWorld;
    friend class PhysicsBody;
    friend class TriggerTracker;

    enum class Placement : uint8_t { None, Standalone, InBody };
    static constexpr int kObjectKind = 1;

    // The collider that owns a Bullet object, or nullptr if it is not a standalone collider.
    static Collider* OfObject(const btCollisionObject& object);

    // Moves the collider to where it belongs now: out, standalone or in a body.
    void Refresh();
    // True when a re-parenting may have changed where the collider belongs.
    bool HierarchyChanged() const;
    // Pushes a changed pose, size or layer to Bullet.
    void Sync();
    void Leave();
    void JoinStandalone();
    PhysicsBody* FindBody() const;
    // Fits the Bullet box to the world box; true if its size changed.
    bool ResizeShape();
    // The collider's pose for Bullet: the box centre and its world rotation.
    void WorldPose(Vector3& position, Quaternion& rotation) const;
    void Release();

    bool isTrigger_ = false;

    PhysicsWorld* physics_ = nullptr;
    size_t registryIndex_ = 0;
    Placement placement_ = Placement::None;
    PhysicsBody* body_ = nullptr;
    int childIndex_ = -1;
    bool needsRefresh_ = false;
    const void* root_ = nullptr;
    int filterLayer_ = -1;
    uint64_t syncedStamp_ = 0;
    Vector3 shapeHalfExtents_{-1};
    // Pose in the body's frame while InBody, as last given to the body's compound shape.
    Vector3 bodyLocalPosition_{0};
    Quaternion bodyLocalRotation_{1, 0, 0, 0};
    std::unique_ptr<btBoxShape> shape_;
    std::unique_ptr<btCollisionObject> object_;

    mutable OrientedBox box_;
    mutable uint64_t boxStamp_ = 0;
};

}  // namespace engine
