/*
 * Keeps one box in step with its entity inside Bullet. Refresh decides where the collider belongs
 * (nowhere, as its own static object, or as a child of a PhysicsBody) and moves it there through
 * Leave and a join; Sync then pushes later pose, size and layer changes. World stamps gate the
 * work: boxStamp_ guards the cached world box and syncedStamp_ what Bullet last received. Leave
 * has to run while physics_, body_ and the Bullet objects are still valid, so detaching releases
 * them last.
 */
#include "platform/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/physics/BulletConversions.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {
namespace {
// Bullet boxes need a positive size; flat and zero boxes keep a sliver.
constexpr float kMinHalfExtent = 1e-4f;
constexpr float kMaxMargin = 0.04f;
}  // namespace

Collider::Collider(const Collider& other) : Component(other), isTrigger_(other.isTrigger_) {}

Collider::Collider() = default;

Collider::~Collider() { Release(); }

Collider* Collider::OfObject(const btCollisionObject& object) {
    return object.getUserIndex() == kObjectKind ? static_cast<Collider*>(object.getUserPointer()) : nullptr;
}

void Collider::SetTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    if (!physics_) return;
    // A static obstacle and a trigger are both Standalone, so Refresh alone would see no change
    // and keep the old collision flags.
    Leave();
    Refresh();
}

const OrientedBox& Collider::worldBox() const {
    const uint64_t stamp = transform().worldStamp();
    if (stamp != boxStamp_) {
        Vector3 center, size;
        LocalBox(center, size);
        box_ = OrientedBox::FromLocal(transform().localToWorld(), center, size);
        boxStamp_ = stamp;
    }
    return box_;
}

void Collider::Fields(FieldVisitor& v) { v("isTrigger", isTrigger_); }

void Collider::ShapeChanged() {
    // Zero marks both stamps as out of date, so the box is recomputed and sent to Bullet although
    // the transform has not moved.
    boxStamp_ = 0;
    syncedStamp_ = 0;
}

void Collider::OnAttach() {
    physics_ = &world().System<PhysicsWorld>();
    physics_->Register(*this);
    Refresh();
}

void Collider::OnDetach() {
    if (!physics_) return;
    Leave();
    physics_->Unregister(*this);
    physics_ = nullptr;
    Release();
}

void Collider::OnActiveChanged(bool) {
    if (physics_) Refresh();
}

// Only an active, enabled collider looks for a body. A trigger stands alone even when it finds
// one, but remembers it in body_.
void Collider::Refresh() {
    needsRefresh_ = false;
    root_ = transform().root();
    if (!physics_) return;
    const bool active = isActiveAndEnabled();
    PhysicsBody* owner = active ? FindBody() : nullptr;
    const Placement want = !active ? Placement::None
                           : (isTrigger_ || !owner) ? Placement::Standalone
                                                    : Placement::InBody;
    // A trigger that now rides on another body keeps its Bullet object; only body_ changes. A
    // solid collider must leave the old compound shape first.
    if (want == placement_ && (want != Placement::InBody || owner == body_)) {
        body_ = owner;
        return;
    }
    Leave();
    body_ = owner;
    if (want == Placement::Standalone) JoinStandalone();
    if (want == Placement::InBody) owner->AddCollider(*this);
}

bool Collider::HierarchyChanged() const {
    if (placement_ == Placement::None) return false;
    // Catches a move out of the body's subtree that stays under the same root, which the root
    // comparison below would miss.
    if (body_ && !transform().IsChildOf(body_->transform())) return true;
    return transform().root() != root_;
}

PhysicsBody* Collider::FindBody() const {
    for (const Entity* e = &entity(); e; e = e->parent()) {
        PhysicsBody* body = e->Get<PhysicsBody>();
        // A body that is not simulated is passed over and the search goes on with the parents.
        if (body && body->simulated()) return body;
    }
    return nullptr;
}

// Takes the collider out of whichever place holds it, then clears that state; body_ is needed for
// the removal, so it is reset afterwards. Does no removal when the placement is None.
void Collider::Leave() {
    if (placement_ == Placement::Standalone) physics_->RemoveObject(*object_);
    if (placement_ == Placement::InBody) body_->RemoveCollider(*this);
    placement_ = Placement::None;
    body_ = nullptr;
    childIndex_ = -1;
    if (physics_) physics_->ForgetTriggerPairs(*this);
}

void Collider::JoinStandalone() {
    // Comes first because a new collision object needs an existing shape to point to.
    ResizeShape();
    if (!object_) {
        object_ = std::make_unique<btCollisionObject>();
        object_->setCollisionShape(shape_.get());
        object_->setUserPointer(this);
        object_->setUserIndex(kObjectKind);
    }
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    // Overlaps are still detected, but nothing is pushed away.
    if (isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object_->setCollisionFlags(flags);
    // Asleep, Bullet leaves its bounds alone each step (Sync moves them when the entity moves);
    // contacts with awake bodies are found all the same.
    object_->setActivationState(ISLAND_SLEEPING);
    object_->setFriction(PhysicsWorld::kStaticFriction);
    Vector3 position;
    Quaternion rotation;
    WorldPose(position, rotation);
    object_->setWorldTransform(bullet::ToBullet(position, rotation));
    filterLayer_ = entity().layer();
    physics_->AddObject(*object_, filterLayer_);
    placement_ = Placement::Standalone;
    syncedStamp_ = transform().worldStamp();
}

void Collider::Sync() {
    if (placement_ == Placement::None) return;
    // Bullet takes the collision filter when an object is added, so a new layer means removing and
    // adding it again.
    if (placement_ == Placement::Standalone && entity().layer() != filterLayer_) {
        physics_->RemoveObject(*object_);
        filterLayer_ = entity().layer();
        physics_->AddObject(*object_, filterLayer_);
    }
    const uint64_t stamp = transform().worldStamp();
    if (stamp == syncedStamp_) return;
    syncedStamp_ = stamp;
    const bool resized = ResizeShape();
    if (placement_ == Placement::InBody) {
        body_->UpdateChild(*this, resized);
        return;
    }
    Vector3 position;
    Quaternion rotation;
    WorldPose(position, rotation);
    object_->setWorldTransform(bullet::ToBullet(position, rotation));
    // A sleeping object's bounds are not refreshed by the step, so without this it would still be
    // found at its old place.
    physics_->dynamics().updateSingleAabb(object_.get());
}

// Compares the clamped half extents, so a pure move costs no shape change. The first call creates
// the shape and returns true.
bool Collider::ResizeShape() {
    const Vector3 half = glm::max(worldBox().halfExtents, Vector3(kMinHalfExtent));
    if (shape_ && half == shapeHalfExtents_) return false;
    shapeHalfExtents_ = half;
    if (!shape_) {
        shape_ = std::make_unique<btBoxShape>(bullet::ToBullet(half));
        return true;
    }
    // Resized in place: Bullet keeps pointers to the shape in bodies and contact caches.
    const float margin = std::min(kMaxMargin, 0.1f * std::min({half.x, half.y, half.z}));
    shape_->setMargin(margin);
    // Bullet stores the box without its margin. Half extents (1, 0.05, 1) give margin 0.005 and
    // stored (0.995, 0.045, 0.995). Set after the margin, because setMargin adjusts these
    // dimensions itself.
    shape_->setImplicitShapeDimensions(bullet::ToBullet(half - Vector3(margin)));
    return true;
}

void Collider::WorldPose(Vector3& position, Quaternion& rotation) const {
    const OrientedBox& box = worldBox();
    position = box.center;
    // The box's axes are its rotation (a mirrored transform flips one; the box is symmetric).
    // A box flattened on two axes has no usable axes; the entity's rotation serves then.
    glm::mat3 axes(box.axes[0], box.axes[1], box.axes[2]);
    const float det = glm::determinant(axes);
    if (std::abs(std::abs(det) - 1.0f) > 1e-3f) {
        rotation = transform().rotation();
        return;
    }
    // A mirrored box has determinant -1, which no quaternion can express; flipping one axis makes
    // it a rotation covering the same box.
    if (det < 0) axes[0] = -axes[0];
    rotation = glm::normalize(glm::quat_cast(axes));
}

void Collider::Release() {
    // The object points to the shape, so it goes first.
    object_.reset();
    shape_.reset();
}

}  // namespace engine
