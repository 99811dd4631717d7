#pragma once
#include <string>

#include "flow/GameManager.h"
#include "platform/nav/NavMeshSource.h"
#include "support/TestCar.h"

namespace movement_test {

using CarRig = testing_support::TestCar;

// A car as the movement and weapon scripts read it: the body (child 1 of a player root
// named "Car…", child 0 of a bot root) moving by physics, a detection zone on the body. Bot
// bodies carry a navigation agent and BothMovingV2, which marks them as targets.
inline CarRig AddCar(engine::Scene& s, const std::string& name, engine::Vector3 at, bool player = false,
                     bool withAgent = true) {
    CarRig c = CarRig::Build(s, name, player, at);
    c.WithMotion(withAgent).WithZone();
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
