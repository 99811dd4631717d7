/*
 * Runs a Bullet simulation for one world and keeps it in step with the entity transforms.
 * BeforePhysicsStep pushes changed transforms into Bullet and drives the cars, PhysicsStep
 * advances the simulation, and AfterPhysicsStep writes body poses back and handles triggers, so
 * they must run in that order. Bodies, colliders and cars are registered in lists that these steps
 * and the teardown walk. Bullet keeps plain pointers to the objects added to it, so ReleaseAll
 * takes them out before the Bullet world is destroyed.
 */
#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/physics/BulletConversions.h"
#include "platform/physics/CarController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"

namespace engine {
namespace {

// Bullet's broadphase pairs only what the layers allow and what can respond: triggers are
// tracked by TriggerTracker instead, and two non-dynamic objects never push each other.
struct LayerFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        // An installed callback replaces Bullet's own group and mask test, so it is repeated here;
        // both sides must accept the other.
        if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) || !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
            return false;
        const auto* objectA = static_cast<const btCollisionObject*>(a->m_clientObject);
        const auto* objectB = static_cast<const btCollisionObject*>(b->m_clientObject);
        if (!objectA->hasContactResponse() || !objectB->hasContactResponse()) return false;
        return !(objectA->isStaticOrKinematicObject() && objectB->isStaticOrKinematicObject());
    }
};

// Longest ray handed to the broadphase; the exact test uses the caller's distance.
constexpr float kBroadphaseRayLength = 1e5f;

}  // namespace

// Member order matters: the dispatcher and the world keep pointers to members declared before
// them, and destruction in reverse order takes the world down first.
struct PhysicsWorld::Bullet {
    LayerFilter filter;
    btEmptyShape emptyShape;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

    Bullet() {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.getPairCache()->setOverlapFilterCallback(&filter);
        // Static colliders that move are pushed (and their bounds updated) one by one.
        world.setForceUpdateAllAabbs(false);
    }
};

PhysicsWorld::PhysicsWorld(World& world) : world_(world), bullet_(std::make_unique<Bullet>()) {}

// After Shutdown this finds the lists already empty.
PhysicsWorld::~PhysicsWorld() { ReleaseAll(); }

btDiscreteDynamicsWorld& PhysicsWorld::dynamics() const { return bullet_->world; }

btCollisionShape& PhysicsWorld::emptyShape() const { return bullet_->emptyShape; }

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (layers_.LayersCollide(a, b) == collide) return;
    layers_.SetLayerCollision(a, b, collide);
    ReinsertAll();
}

Vector3 PhysicsWorld::gravity() const { return bullet::FromBullet(bullet_->world.getGravity()); }

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    bullet_->world.setGravity(bullet::ToBullet(gravity));
    // ApplySettings reads gravity back from the Bullet world, so the new value has to be set
    // first; bodies with gravity off stay at zero.
    for (PhysicsBody* b : bodies_) {
        if (b->simulated()) b->ApplySettings();
    }
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance,
                           uint32_t layerMask, bool hitTriggers, const PhysicsBody* ignore) {
    const Vector3 dir = math::SafeNormalize(direction);
    // Written as !(maxDistance > 0) to reject NaN as well; one NaN or infinite component makes the
    // sum non-finite.
    if (dir == Vector3(0) || !(maxDistance > 0) || !std::isfinite(origin.x + origin.y + origin.z)) return false;
    // Transforms changed since the last step must reach the broadphase, or the ray would test old
    // bounds.
    SyncTransforms();

    struct Nearest : btBroadphaseRayCallback {
        Vector3 origin, dir;
        float best = 0;
        uint32_t layerMask = 0;
        bool hitTriggers = false;
        const PhysicsBody* ignore = nullptr;
        const Collider* collider = nullptr;
        Vector3 normal{0};

        bool process(const btBroadphaseProxy* proxy) override {
            const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
            // A broadphase object is either a collider on its own or a body, whose colliders are
            // tested one by one.
            if (const Collider* c = Collider::OfObject(object)) {
                Visit(*c);
            } else if (const PhysicsBody* b = PhysicsBody::OfObject(object); b && b != ignore) {
                for (const Collider* c : b->colliders()) Visit(*c);
            }
            // Candidates do not come sorted by distance, so a hit does not end the search.
            return true;
        }

        void Visit(const Collider& c) {
            if (c.isTrigger() && !hitTriggers) return;
            if (ignore && c.attachedBody() == ignore) return;
            if (!(layerMask & PhysicsLayers::Bit(c.entity().layer()))) return;
            float distance;
            Vector3 n;
            if (!c.worldBox().Raycast(origin, dir, best, distance, n)) return;
            // best shrinks with each hit, and ties keep the earlier one: from a limit of 10, hits
            // at 8, 5 and 5 leave the first 5. Without a collider yet, a hit exactly at the limit
            // counts.
            if (collider && distance >= best) return;
            best = distance;
            normal = n;
            collider = &c;
        }
    } nearest;
    nearest.origin = origin;
    nearest.dir = dir;
    nearest.best = maxDistance;
    nearest.layerMask = layerMask;
    nearest.hitTriggers = hitTriggers;
    nearest.ignore = ignore;

    // Bullet's own ray set-up: inverse direction with large values for zero components.
    const float length = std::min(maxDistance, kBroadphaseRayLength);
    const btVector3 from = bullet::ToBullet(origin);
    // The capped length keeps this end point finite even for an infinite maxDistance.
    const btVector3 to = bullet::ToBullet(origin + dir * length);
    for (int i = 0; i < 3; ++i) {
        nearest.m_rayDirectionInverse[i] = dir[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / dir[i];
        nearest.m_signs[i] = nearest.m_rayDirectionInverse[i] < 0.0f;
    }
    nearest.m_lambda_max = length;
    bullet_->broadphase.rayTest(from, to, nearest);

    if (!nearest.collider) return false;
    if (hit) {
        hit->distance = nearest.best;
        hit->point = origin + dir * nearest.best;
        hit->normal = nearest.normal;
        hit->collider = const_cast<Collider*>(nearest.collider);
    }
    return true;
}

void PhysicsWorld::SyncTransforms() {
    // Bodies go first, so that colliders updating their place on a body find it already at its
    // transform's pose.
    for (PhysicsBody* b : bodies_) b->PushPose();
    for (Collider* c : colliders_) {
        if (c->needsRefresh_ || c->HierarchyChanged()) c->Refresh();
        c->Sync();
    }
}

void PhysicsWorld::BeforePhysicsStep(float dt) {
    SyncTransforms();
    for (CarController* car : cars_) car->Drive(dt);
}

// With zero substeps Bullet takes dt as a single step, without splitting it or carrying a
// remainder over to the next call.
void PhysicsWorld::PhysicsStep(float dt) {
    // One Bullet step per engine step: the engine's fixed step is the simulation's.
    bullet_->world.stepSimulation(dt, 0, dt);
}

void PhysicsWorld::AfterPhysicsStep(float) {
    for (PhysicsBody* b : bodies_) b->PullPose();
    // Pulling poses has moved the colliders along with their bodies; they are synced again so that
    // the trigger scan sees where the step left them.
    SyncTransforms();
    triggers_.Scan(colliders_, layers_, bullet_->broadphase);
    triggers_.Deliver(world_);
}

template <class T>
void PhysicsWorld::AddTo(std::vector<T*>& list, T& item) {
    item.registryIndex_ = list.size();
    list.push_back(&item);
}

// Fills the gap with the last item, so removal takes constant time but does not keep order: taking
// A from [A, B, C] leaves [C, B] with C's index now 0. The index check makes removing an unlisted
// item a no-op.
template <class T>
void PhysicsWorld::RemoveFrom(std::vector<T*>& list, T& item) {
    const size_t i = item.registryIndex_;
    if (i >= list.size() || list[i] != &item) return;
    list[i] = list.back();
    list[i]->registryIndex_ = i;
    list.pop_back();
}

void PhysicsWorld::SceneUnloading(Scene&) { triggers_.Clear(); }

void PhysicsWorld::Shutdown() { ReleaseAll(); }

void PhysicsWorld::Register(Collider& collider) { AddTo(colliders_, collider); }

void PhysicsWorld::Unregister(Collider& collider) { RemoveFrom(colliders_, collider); }

void PhysicsWorld::Register(PhysicsBody& body) { AddTo(bodies_, body); }

void PhysicsWorld::Unregister(PhysicsBody& body) { RemoveFrom(bodies_, body); }

void PhysicsWorld::Register(CarController& car) { AddTo(cars_, car); }

void PhysicsWorld::Unregister(CarController& car) { RemoveFrom(cars_, car); }

void PhysicsWorld::AddObject(btCollisionObject& object, int layer) {
    bullet_->world.addCollisionObject(&object, static_cast<int>(PhysicsLayers::Bit(layer)),
                                      static_cast<int>(layers_.CollisionMask(layer)));
}

void PhysicsWorld::RemoveObject(btCollisionObject& object) { bullet_->world.removeCollisionObject(&object); }

// Layer -1 gives an empty group and mask, so the body is simulated but pairs with nothing.
void PhysicsWorld::AddBody(btRigidBody& body, int layer) {
    bullet_->world.addRigidBody(&body, static_cast<int>(PhysicsLayers::Bit(layer)),
                                static_cast<int>(layers_.CollisionMask(layer)));
}

void PhysicsWorld::RemoveBody(btRigidBody& body) { bullet_->world.removeRigidBody(&body); }

// A body coming or going can change which body a collider belongs to, so all are marked to find
// their place at the next sync. Pointers to the departing body are cleared at once.
void PhysicsWorld::BodiesChanged(const PhysicsBody* gone) {
    for (Collider* c : colliders_) {
        if (gone && c->body_ == gone) c->body_ = nullptr;
        c->needsRefresh_ = true;
    }
}

// A changed collision matrix must reach the broadphase filters of everything in it.
void PhysicsWorld::ReinsertAll() {
    for (PhysicsBody* b : bodies_) {
        if (b->simulated()) b->Reinsert();
    }
    for (Collider* c : colliders_) {
        // Colliders inside a body were covered when the body was reinserted.
        if (c->placement_ != Collider::Placement::Standalone) continue;
        RemoveObject(*c->object_);
        AddObject(*c->object_, c->filterLayer_);
    }
}

// Components may outlive the system's Bullet world (the scene is freed after systems shut
// down): they let go of their Bullet objects here and detach as no-ops later.
void PhysicsWorld::ReleaseAll() {
    // Colliders leave while the bodies still exist. Clearing their list first means the
    // BodiesChanged call in each body's Destroy has nothing left to mark.
    for (Collider* c : colliders_) {
        c->Leave();
        c->Release();
        c->physics_ = nullptr;
    }
    colliders_.clear();
    for (PhysicsBody* b : bodies_) {
        if (b->simulated()) b->Destroy();
        // Nulled only after Destroy, which needs physics_ to take the body out of Bullet; OnDetach
        // then returns early.
        b->physics_ = nullptr;
    }
    bodies_.clear();
    for (CarController* car : cars_) car->physics_ = nullptr;
    cars_.clear();
    triggers_.Clear();
}

}  // namespace engine
