#pragma once
#include <string>
#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/core/Script.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/TestWorld.h"

namespace physics_test {

// Records the names of the entities whose colliders touched this script's entity.
struct ContactLog : engine::Script {
    std::vector<std::string> names;
    void OnTriggerContact(engine::Collider& other) override { names.push_back(other.entity().name()); }
};

// A world for physics tests: an empty scene to fill and helpers to place boxes.
class PhysicsTestScene {
public:
    testing_support::TestWorld tw;
    engine::PhysicsWorld& physics = tw.world.System<engine::PhysicsWorld>();

    engine::Scene& scene() { return tw.scene(); }

    engine::Entity* Box(const std::string& name, const engine::Vector3& position, const engine::Vector3& size,
                        bool trigger = false, engine::Entity* parent = nullptr) {
        engine::Entity* e = scene().CreateEntity(name, parent);
        e->transform().SetPosition(position);
        auto* box = e->Add<engine::BoxCollider>();
        box->SetSize(size);
        box->SetTrigger(trigger);
        return e;
    }

    // A static floor whose top is at y = 0.
    engine::Entity* Floor() { return Box("Floor", {0, -0.5f, 0}, {200, 1, 200}); }

    engine::PhysicsBody* Body(engine::Entity& e, float mass = 1.0f) {
        auto* body = e.Add<engine::PhysicsBody>();
        body->SetMass(mass);
        return body;
    }

    void Step(int frames = 1) { tw.Step(frames); }
    void StepSeconds(double seconds) { tw.StepSeconds(seconds); }
};

}  // namespace physics_test
