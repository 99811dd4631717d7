#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/WorldSystem.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/TriggerTracker.h"

class btCollisionObject;
class btCollisionShape;
class btDiscreteDynamicsWorld;
class btRigidBody;

namespace engine {

class CarController;
class Collider;
class PhysicsBody;
class World;

// The world's physics: a Bullet dynamics world (gravity −9.81 along y), the collision layers,
// ray casts and trigger contacts. Created on first use by world.System<PhysicsWorld>(); the
// physics components register themselves.
//
// Each fixed step: transforms that changed are pushed to Bullet and car controllers drive
// their bodies (BeforePhysicsStep), Bullet steps (PhysicsStep), then dynamic bodies write
// their poses back to their transforms and trigger contacts that began are delivered to the
// scripts of both entities (AfterPhysicsStep), where scripts may change anything.
class PhysicsWorld : public WorldSystem {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static constexpr float kStaticFriction = 1.0f;

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    int NameToLayer(std::string_view name) const { return layers_.NameToLayer(name); }
    const std::string& LayerToName(int layer) const { return layers_.LayerToName(layer); }
    void SetLayerName(int layer, std::string name) { layers_.SetLayerName(layer, std::move(name)); }
    void SetLayerCollision(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const { return layers_.LayersCollide(a, b); }
    const PhysicsLayers& layers() const { return layers_; }

    Vector3 gravity() const;
    void SetGravity(const Vector3& gravity);

    // The nearest collider hit by the ray from `origin` along `direction` (normalised here)
    // within maxDistance, on a layer in layerMask. Triggers are skipped unless hitTriggers;
    // colliders of `ignore` (a body) are skipped. A zero direction or a non-positive distance
    // hits nothing. `hit` may be null.
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance = kInfinity,
                 uint32_t layerMask = PhysicsLayers::kAllLayers, bool hitTriggers = false,
                 const PhysicsBody* ignore = nullptr);

    // Brings Bullet up to date with transforms changed since the last step (done before every
    // step, after it, and by ray casts).
    void SyncTransforms();

    SystemRole role() const override { return SystemRole::Physics; }
    void BeforePhysicsStep(float dt) override;
    void PhysicsStep(float dt) override;
    void AfterPhysicsStep(float dt) override;
    void SceneUnloading(Scene& scene) override;
    void Shutdown() override;

private:
    friend class CarController;
    friend class Collider;
    friend class PhysicsBody;
    struct Bullet;

    btDiscreteDynamicsWorld& dynamics() const;
    btCollisionShape& emptyShape() const;

    // Swap-remove registries of the components; each keeps its own index.
    template <class T>
    static void AddTo(std::vector<T*>& list, T& item);
    template <class T>
    static void RemoveFrom(std::vector<T*>& list, T& item);
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(PhysicsBody& body);
    void Unregister(PhysicsBody& body);
    void Register(CarController& car);
    void Unregister(CarController& car);

    // Standalone colliders and bodies enter Bullet on their layer's filter; layer −1 touches
    // nothing (a body without colliders).
    void AddObject(btCollisionObject& object, int layer);
    void RemoveObject(btCollisionObject& object);
    void AddBody(btRigidBody& body, int layer);
    void RemoveBody(btRigidBody& body);
    // A body appeared or went: colliders find their place again at the next sync.
    void BodiesChanged(const PhysicsBody* gone = nullptr);
    void ForgetTriggerPairs(const Collider& collider) { triggers_.Forget(collider); }
    void ReinsertAll();
    void ReleaseAll();

    World& world_;
    PhysicsLayers layers_;
    std::unique_ptr<Bullet> bullet_;
    std::vector<Collider*> colliders_;
    std::vector<PhysicsBody*> bodies_;
    std::vector<CarController*> cars_;
    TriggerTracker triggers_;
};

}  // namespace engine
