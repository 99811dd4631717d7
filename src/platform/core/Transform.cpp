/*
 * Stores each transform's local pose and derives its world matrix only when read. Setters change
 * local values and call MarkDirty; matrix readers go through Recompute, which compares stamps up
 * the parent chain and rebuilds what is out of date. World-space setters first convert into the
 * parent's space, so the local values remain the single source. Even const reads write the cached
 * matrices and the counters shared by all transforms, without locking, so reads need the same
 * single-thread care as writes.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/Entity.h"

namespace engine {
namespace {
// Every recomputation takes a new stamp from one counter, so a child can tell that its parent
// changed by comparing one number, without the parent visiting its children.
uint64_t g_nextStamp = 1;
// Counts changes to any transform's pose or parent. While it stands still (a system reading
// the poses of hundreds of colliders) a transform checked once is known current, and reading
// it again does not walk up to the root.
uint64_t g_changes = 1;
}  // namespace

void Transform::MarkDirty() {
    localStamp_ = ++g_nextStamp;
    ++g_changes;
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkDirty();
}

void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
    localPosition_ = p;
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

void Transform::Recompute() const {
    if (checkedAt_ == g_changes) return;
    checkedAt_ = g_changes;
    // Asking for the stamp also brings the parent up to date, which is why parent_->world_ can be
    // read directly below. 0 means no parent; real stamps start at 2.
    uint64_t parentStamp = parent_ ? parent_->worldStamp() : 0;
    // If the parent's stamp went from 7 to 9 since this matrix was built, the recorded 7 no longer
    // matches: world_ is rebuilt, while local_ is kept if the local pose did not change.
    if (worldStamp_ != 0 && computedLocalStamp_ == localStamp_ && computedParentStamp_ == parentStamp) return;
    if (computedLocalStamp_ != localStamp_) {
        glm::mat3 r = glm::mat3_cast(localRotation_);
        // Scaling the rotation's columns gives translation * rotation * scale in one step.
        local_ = Matrix4(Vector4(r[0] * localScale_.x, 0), Vector4(r[1] * localScale_.y, 0),
                         Vector4(r[2] * localScale_.z, 0), Vector4(localPosition_, 1));
    }
    world_ = parent_ ? parent_->world_ * local_ : local_;
    computedLocalStamp_ = localStamp_;
    computedParentStamp_ = parentStamp;
    // The new stamp tells the children, at their next read, that their own world matrix is stale.
    worldStamp_ = ++g_nextStamp;
}

uint64_t Transform::worldStamp() const {
    Recompute();
    return worldStamp_;
}

const Matrix4& Transform::localToWorld() const {
    Recompute();
    return world_;
}

Matrix4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

Vector3 Transform::position() const { return Vector3(localToWorld()[3]); }

Quaternion Transform::rotation() const {
    // Composed from the quaternions up the chain, as the world matrix also carries scale.
    return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

Vector3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::SetPosition(const Vector3& p) {
    // The parent's scale counts too: under an unrotated parent at x = 10 with scale 2, world x =
    // 14 is stored as local x = 2.
    localPosition_ = parent_ ? Vector3(parent_->worldToLocal() * Vector4(p, 1)) : p;
    MarkDirty();
}

void Transform::SetRotation(const Quaternion& q) {
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : glm::normalize(q);
    MarkDirty();
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 d = target - position();
    // A target at the transform's own position gives no direction, so the rotation is left alone.
    if (glm::length(d) < 1e-6f) return;
    SetRotation(math::LookRotation(d, worldUp));
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return Vector3(localToWorld() * Vector4(local, 1));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return Vector3(worldToLocal() * Vector4(world, 1));
}

Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
    // Uses rotation only, so position and scale have no effect and the length is kept.
    return glm::inverse(rotation()) * world;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return entity_->RootIndex();
    auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // Clamped after the erase, so the index counts in the shortened list. Moving A in A, B, C to 3
    // clamps to 2 and gives B, C, A, which SetAsLastSibling relies on.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->childCount());
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_ = nullptr;
    // The local pose is unchanged, so localStamp_ stays. The next Recompute sees parent stamp 0 in
    // place of the recorded one and rebuilds.
    ++g_changes;
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
    // The world pose must be read before the detach, as it depends on the old parent.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    entity_->BeforeReparent();
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        if (parent_) {
            localPosition_ = Vector3(parent_->worldToLocal() * Vector4(worldPos, 1));
            localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * worldRot);
            Vector3 ps = parent_->lossyScale();
            // World scale 6 under a parent scale of 2 becomes local 3. Under a parent scale of 0
            // it stays 6, which avoids a division by zero.
            auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
            localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScale;
        }
    }
    MarkDirty();
    entity_->AfterReparent();
}

}  // namespace engine
