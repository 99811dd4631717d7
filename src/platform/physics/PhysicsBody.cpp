#include "platform/physics/PhysicsBody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/physics/BulletConversions.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {
namespace {
// Bullet damps as v *= (1 − d)^dt; this d gives v *= e^(−drag·dt).
float ToBulletDamping(float drag) { return 1.0f - std::exp(-std::max(drag, 0.0f)); }

// A body without colliders still needs an inertia: that of a half-metre cube.
btVector3 FallbackInertia(float mass) {
    const float i = mass * (0.25f + 0.25f) / 12.0f;
    return {i, i, i};
}
}  // namespace

PhysicsBody::PhysicsBody(const PhysicsBody& other)
    : Component(other),
      mass_(other.mass_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      friction_(other.friction_),
      isKinematic_(other.isKinematic_),
      useGravity_(other.useGravity_),
      freezeRotation_{other.freezeRotation_[0], other.freezeRotation_[1], other.freezeRotation_[2]} {
    colliders_.reserve(1);
}

// A body made at set-up and switched on in the match (a wheel a death throws) gathers its
// collider then: room for one is made with the body.
PhysicsBody::PhysicsBody() { colliders_.reserve(1); }

void PhysicsBody::ResetFrom(const PhysicsBody& other) {
    Component::operator=(other);
    mass_ = other.mass_;
    drag_ = other.drag_;
    angularDrag_ = other.angularDrag_;
    friction_ = other.friction_;
    isKinematic_ = other.isKinematic_;
    useGravity_ = other.useGravity_;
    std::copy(std::begin(other.freezeRotation_), std::end(other.freezeRotation_), std::begin(freezeRotation_));
}

PhysicsBody::~PhysicsBody() = default;

PhysicsBody* PhysicsBody::OfObject(const btCollisionObject& object) {
    return object.getUserIndex() == kObjectKind ? static_cast<PhysicsBody*>(object.getUserPointer()) : nullptr;
}

void PhysicsBody::SetMass(float mass) {
    mass_ = std::max(mass, 1e-3f);
    if (rigidBody_) UpdateMassProperties();
}

Vector3 PhysicsBody::velocity() const {
    return rigidBody_ ? bullet::FromBullet(rigidBody_->getLinearVelocity()) : Vector3(0);
}

void PhysicsBody::SetVelocity(const Vector3& velocity) {
    if (rigidBody_ && !isKinematic_) rigidBody_->setLinearVelocity(bullet::ToBullet(velocity));
}

Vector3 PhysicsBody::angularVelocity() const {
    return rigidBody_ ? bullet::FromBullet(rigidBody_->getAngularVelocity()) : Vector3(0);
}

void PhysicsBody::SetAngularVelocity(const Vector3& velocity) {
    if (rigidBody_ && !isKinematic_) rigidBody_->setAngularVelocity(bullet::ToBullet(velocity));
}

void PhysicsBody::AddForce(const Vector3& force, ForceMode mode) {
    if (!rigidBody_ || isKinematic_) return;
    // Bullet integrates the accumulated force over the next step and then clears it.
    if (mode == ForceMode::Acceleration) rigidBody_->applyCentralForce(bullet::ToBullet(force * mass_));
    else rigidBody_->applyCentralImpulse(bullet::ToBullet(force));
}

void PhysicsBody::SetKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    if (!rigidBody_) return;
    rigidBody_->setLinearVelocity(btVector3(0, 0, 0));
    rigidBody_->setAngularVelocity(btVector3(0, 0, 0));
    // The world keeps kinematic and dynamic bodies apart; re-adding sorts it out.
    Reinsert();
}

void PhysicsBody::SetUseGravity(bool use) {
    useGravity_ = use;
    if (rigidBody_) ApplySettings();
}

void PhysicsBody::SetDrag(float drag) {
    drag_ = std::max(drag, 0.0f);
    if (rigidBody_) ApplySettings();
}

void PhysicsBody::SetAngularDrag(float drag) {
    angularDrag_ = std::max(drag, 0.0f);
    if (rigidBody_) ApplySettings();
}

void PhysicsBody::SetFriction(float friction) {
    friction_ = std::max(friction, 0.0f);
    // Contact points keep the friction they were made with; re-adding the body drops them.
    if (rigidBody_) Reinsert();
}

void PhysicsBody::SetFreezeRotation(bool x, bool y, bool z) {
    freezeRotation_[0] = x;
    freezeRotation_[1] = y;
    freezeRotation_[2] = z;
    if (rigidBody_) ApplySettings();
}

bool PhysicsBody::HasGroundContact(float minNormalY) const {
    if (!rigidBody_) return false;
    btDispatcher* dispatcher = physics_->dynamics().getDispatcher();
    for (int i = 0, n = dispatcher->getNumManifolds(); i < n; ++i) {
        const btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(i);
        const bool isA = manifold->getBody0() == rigidBody_.get();
        if (!isA && manifold->getBody1() != rigidBody_.get()) continue;
        for (int j = 0; j < manifold->getNumContacts(); ++j) {
            const btManifoldPoint& point = manifold->getContactPoint(j);
            if (point.getDistance() > 0.05f) continue;
            // The normal points from the second body towards the first.
            const float up = isA ? point.m_normalWorldOnB.y() : -point.m_normalWorldOnB.y();
            if (up >= minNormalY) return true;
        }
    }
    return false;
}

void PhysicsBody::Fields(FieldVisitor& v) {
    v("mass", mass_);
    v("drag", drag_);
    v("angularDrag", angularDrag_);
    v("friction", friction_);
    v("isKinematic", isKinematic_);
    v("useGravity", useGravity_);
    v("freezeRotationX", freezeRotation_[0]);
    v("freezeRotationY", freezeRotation_[1]);
    v("freezeRotationZ", freezeRotation_[2]);
}

void PhysicsBody::OnAttach() {
    physics_ = &world().System<PhysicsWorld>();
    physics_->Register(*this);
    Refresh();
}

void PhysicsBody::OnDetach() {
    if (!physics_) return;
    // A body that never took part (inactive all its life, as in a template) has nothing in Bullet.
    if (rigidBody_) Destroy();
    physics_->Unregister(*this);
    physics_ = nullptr;
}

void PhysicsBody::OnActiveChanged(bool) {
    if (physics_) Refresh();
}

void PhysicsBody::Refresh() {
    const bool want = isActiveAndEnabled();
    if (want && !rigidBody_) Create();
    if (!want && rigidBody_) Destroy();
}

void PhysicsBody::Create() {
    compound_ = std::make_unique<btCompoundShape>(false);
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, &physics_->emptyShape(), FallbackInertia(mass_));
    rigidBody_ = std::make_unique<btRigidBody>(info);
    rigidBody_->setUserPointer(this);
    rigidBody_->setUserIndex(kObjectKind);
    rigidBody_->setActivationState(DISABLE_DEACTIVATION);
    const btTransform pose = bullet::ToBullet(transform().position(), transform().rotation());
    rigidBody_->setWorldTransform(pose);
    rigidBody_->setInterpolationWorldTransform(pose);
    writtenStamp_ = transform().worldStamp();
    AddToWorld();
    physics_->BodiesChanged();
}

void PhysicsBody::Destroy() {
    // The colliders find their new place (another body, or standalone) at the next sync.
    for (Collider* c : colliders_) {
        c->placement_ = Collider::Placement::None;
        c->body_ = nullptr;
        c->childIndex_ = -1;
        c->needsRefresh_ = true;
    }
    colliders_.clear();
    RemoveFromWorld();
    rigidBody_.reset();
    compound_.reset();
    physics_->BodiesChanged(this);
}

void PhysicsBody::AddToWorld() {
    filterLayer_ = entity().layer();
    // A body without colliders is simulated but touches nothing.
    const bool touches = !colliders_.empty();
    // Settings first: the broadphase pairs the body with what it overlaps as it is added,
    // judging by its flags.
    ApplySettings();
    physics_->AddBody(*rigidBody_, touches ? filterLayer_ : -1);
}

void PhysicsBody::RemoveFromWorld() { physics_->RemoveBody(*rigidBody_); }

void PhysicsBody::Reinsert() {
    RemoveFromWorld();
    AddToWorld();
}

void PhysicsBody::ApplySettings() {
    rigidBody_->setCollisionFlags(isKinematic_ ? btCollisionObject::CF_KINEMATIC_OBJECT : 0);
    rigidBody_->setFlags(useGravity_ ? 0 : BT_DISABLE_WORLD_GRAVITY);
    rigidBody_->setGravity(useGravity_ ? physics_->dynamics().getGravity() : btVector3(0, 0, 0));
    rigidBody_->setDamping(ToBulletDamping(drag_), ToBulletDamping(angularDrag_));
    rigidBody_->setFriction(friction_);
    // An upright body turns freely inside the step and is stood up again after it (PullPose).
    // Blocking x and z in the solver instead leaves it free to lean the whole weight on one
    // contact corner, whose friction then sets a sliding body spinning in circles.
    const bool upright = keepsUpright();
    rigidBody_->setAngularFactor(btVector3(freezeRotation_[0] && !upright ? 0.0f : 1.0f, freezeRotation_[1] ? 0.0f : 1.0f,
                                           freezeRotation_[2] && !upright ? 0.0f : 1.0f));
    UpdateMassProperties();
}

void PhysicsBody::UpdateMassProperties() {
    if (isKinematic_) {
        rigidBody_->setMassProps(0, btVector3(0, 0, 0));
    } else {
        btVector3 inertia = FallbackInertia(mass_);
        if (!colliders_.empty()) compound_->calculateLocalInertia(mass_, inertia);
        rigidBody_->setMassProps(mass_, inertia);
    }
    rigidBody_->updateInertiaTensor();
}

void PhysicsBody::RebuildShape() {
    for (int i = compound_->getNumChildShapes() - 1; i >= 0; --i) compound_->removeChildShapeByIndex(i);
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider* c = colliders_[i];
        compound_->addChildShape(bullet::ToBullet(c->bodyLocalPosition_, c->bodyLocalRotation_), c->shape_.get());
        c->childIndex_ = static_cast<int>(i);
    }
    rigidBody_->setCollisionShape(colliders_.empty() ? static_cast<btCollisionShape*>(&physics_->emptyShape())
                                                     : compound_.get());
    // Re-adding refreshes the broadphase entry, its filter and the contact caches.
    Reinsert();
}

void PhysicsBody::AddCollider(Collider& collider) {
    collider.ResizeShape();
    const Quaternion inverse = glm::conjugate(transform().rotation());
    Vector3 position;
    Quaternion rotation;
    collider.WorldPose(position, rotation);
    collider.bodyLocalPosition_ = inverse * (position - transform().position());
    collider.bodyLocalRotation_ = inverse * rotation;
    collider.placement_ = Collider::Placement::InBody;
    collider.body_ = this;
    collider.syncedStamp_ = collider.transform().worldStamp();
    colliders_.push_back(&collider);
    RebuildShape();
}

void PhysicsBody::RemoveCollider(Collider& collider) {
    auto it = std::find(colliders_.begin(), colliders_.end(), &collider);
    if (it == colliders_.end()) return;
    colliders_.erase(it);
    collider.childIndex_ = -1;
    RebuildShape();
}

void PhysicsBody::UpdateChild(Collider& collider, bool resized) {
    const Quaternion inverse = glm::conjugate(transform().rotation());
    Vector3 position;
    Quaternion rotation;
    collider.WorldPose(position, rotation);
    const Vector3 localPosition = inverse * (position - transform().position());
    const Quaternion localRotation = inverse * rotation;
    // A body moving carries its colliders along: their world poses change every step but
    // their place on the body does not, and then there is nothing to tell Bullet.
    const bool moved = glm::length(localPosition - collider.bodyLocalPosition_) > 1e-4f ||
                       std::abs(glm::dot(localRotation, collider.bodyLocalRotation_)) < 1.0f - 1e-6f;
    if (!moved && !resized) return;
    collider.bodyLocalPosition_ = localPosition;
    collider.bodyLocalRotation_ = localRotation;
    compound_->updateChildTransform(collider.childIndex_, bullet::ToBullet(localPosition, localRotation), true);
    if (resized) UpdateMassProperties();
    physics_->dynamics().updateSingleAabb(rigidBody_.get());
}

void PhysicsBody::PushPose() {
    if (!rigidBody_) return;
    if (entity().layer() != filterLayer_) Reinsert();
    const uint64_t stamp = transform().worldStamp();
    if (stamp == writtenStamp_) return;
    writtenStamp_ = stamp;
    const btTransform pose = bullet::ToBullet(transform().position(), transform().rotation());
    rigidBody_->setWorldTransform(pose);
    // A kinematic body keeps its previous pose as the interpolation pose: Bullet derives the
    // body's velocity (what it pushes others with) from the difference.
    if (!isKinematic_) rigidBody_->setInterpolationWorldTransform(pose);
    physics_->dynamics().updateSingleAabb(rigidBody_.get());
}

void PhysicsBody::PullPose() {
    if (!rigidBody_ || isKinematic_) return;
    btTransform pose = rigidBody_->getWorldTransform();
    if (keepsUpright()) {
        // Keep only the step's turn about the world y axis (the twist of its rotation).
        const Quaternion before = transform().rotation();
        const Quaternion delta = bullet::FromBullet(pose.getRotation()) * glm::conjugate(before);
        const Quaternion twist(delta.w, 0, delta.y, 0);
        const float length = glm::length(twist);
        const Quaternion after = length > 1e-6f ? glm::normalize((twist / length) * before) : before;
        pose.setRotation(bullet::ToBullet(after));
        rigidBody_->setWorldTransform(pose);
        rigidBody_->setInterpolationWorldTransform(pose);
        const btVector3 spin = rigidBody_->getAngularVelocity();
        rigidBody_->setAngularVelocity(btVector3(0, spin.y(), 0));
    }
    transform().SetPositionAndRotation(bullet::FromBullet(pose.getOrigin()), bullet::FromBullet(pose.getRotation()));
    writtenStamp_ = transform().worldStamp();
}

}  // namespace engine
