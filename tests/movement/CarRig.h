#pragma once
#include <string>

#include "combat/DetectObject.h"
#include "combat/DetectParent.h"
#include "combat/ParentCalculater.h"
#include "flow/GameManager.h"
#include "movement/BothMovingV2.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsBody.h"

namespace movement_test {

// A car as the movement and weapon scripts read it: a root with its damage state, the body
// (child 1 of a player root named "Car…", child 0 of a bot root), a detection zone on the
// body. Bot bodies carry a navigation agent and BothMovingV2, which marks them as targets.
struct CarRig {
    engine::Entity* root = nullptr;
    game::ParentCalculater* car = nullptr;
    engine::Entity* body = nullptr;
    engine::Entity* zone = nullptr;

    engine::NavAgent* agent() const { return body->Get<engine::NavAgent>(); }
    game::BothMovingV2* movement() const { return body->Get<game::BothMovingV2>(); }
    engine::BoxCollider& frame() const { return *zone->Get<engine::BoxCollider>(); }
    // Attached details without building them: the damage model pops empty entries as
    // knocked off. The car's set-up keeps them (it has no detail container to add from); it
    // sets the death threshold, so call ZeroThreshold after the first frame.
    void SetHealth(int details) const { car->_mainList.assign(static_cast<size_t>(details), {}); }
    void ZeroThreshold() const { car->_minCount = 0; }
};

inline CarRig AddCar(engine::Scene& s, const std::string& name, engine::Vector3 at, bool player = false,
                     bool withAgent = true) {
    CarRig c;
    c.root = s.CreateEntity(name);
    c.root->transform().SetPosition(at);
    c.car = c.root->Add<game::ParentCalculater>();
    c.car->mainPlayer = player;
    if (player) s.CreateEntity("Removed", c.root);
    c.body = s.CreateEntity("Body", c.root);
    c.car->body = c.body;
    auto* physics = c.body->Add<engine::PhysicsBody>();
    physics->SetUseGravity(false);
    if (!player) {
        if (withAgent) c.body->Add<engine::NavAgent>();
        c.body->Add<game::BothMovingV2>()->_thisParent = c.root;
    }
    engine::Entity* detection = s.CreateEntity("Detection", c.body);
    detection->Add<game::DetectParent>();
    c.car->detectedParent = detection;
    c.zone = s.CreateEntity("Zone", detection);
    c.zone->SetTag("CarFrame");
    c.zone->Add<engine::BoxCollider>()->SetTrigger(true);
    c.zone->Add<game::DetectObject>()->_mainCar = c.root;
    return c;
}

// A 60 x 60 floor with its top at y = 0, for navigation.
inline void AddFloor(engine::Scene& s) {
    engine::Entity* floor = s.CreateEntity("Floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->Add<engine::NavMeshSource>()->size = {60, 1, 60};
}

inline game::GameManager* AddGameManager(engine::Scene& s, game::GameState state = game::GameState::Play) {
    auto* manager = s.CreateEntity("GameManager")->Add<game::GameManager>();
    manager->gameState = state;
    return manager;
}

}  // namespace movement_test
