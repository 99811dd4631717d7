#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

class Entity;

// Position, rotation and scale of an entity relative to its parent, and the ordered children.
// World matrices are cached and recomputed lazily: a transform remembers the stamp of its
// parent's world matrix it was computed from, so moving a car touches only the car's own
// transform; a detail recomputes when (and only if) somebody asks for its world matrix.
class Transform {
public:
    explicit Transform(Entity& entity) : entity_(&entity) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Entity& entity() const { return *entity_; }

    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s);
    void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const { return rotation() * math::kForward; }
    Vector3 right() const { return rotation() * math::kRight; }
    Vector3 up() const { return rotation() * math::kUp; }
    // Turns so that forward points at `target` (no change if target is where we are).
    void LookAt(const Vector3& target, const Vector3& worldUp = math::kUp);
    void Translate(const Vector3& worldDelta) { SetPosition(position() + worldDelta); }
    void Rotate(const Vector3& eulerDegrees) { SetLocalRotation(localRotation_ * math::Euler(eulerDegrees)); }

    const Matrix4& localToWorld() const;
    Matrix4 worldToLocal() const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const;

    Transform* parent() const { return parent_; }
    // Re-parents (nullptr: to the scene root). keepWorld keeps the world pose.
    void SetParent(Transform* parent, bool keepWorld = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // Room for `count` children, for a parent that is about to gather many at run time.
    void ReserveChildren(size_t count) { children_.reserve(count); }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;
    Transform* root();

    // Changes whenever the world matrix changes; renderers compare it to detect movement.
    uint64_t worldStamp() const;
    // Changes whenever this transform's local pose changes or its parent changes.
    uint64_t localStamp() const { return localStamp_; }

private:
    friend class Entity;
    friend class EntityPool;
    friend class Scene;
    void MarkDirty();
    void Recompute() const;
    void DetachFromParent();

    Entity* entity_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1};
    uint64_t localStamp_ = 1;

    mutable Matrix4 local_{1};
    mutable Matrix4 world_{1};
    mutable uint64_t worldStamp_ = 0;
    mutable uint64_t computedLocalStamp_ = 0;
    mutable uint64_t computedParentStamp_ = 0;
    mutable uint64_t checkedAt_ = 0;
};

}  // namespace engine
