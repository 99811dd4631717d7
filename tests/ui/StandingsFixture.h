#pragma once
#include <string>

#include "combat/CarUIManager.h"
#include "combat/ParentCalculater.h"
#include "cosmetics/MaterialChange.h"
#include "platform/core/Scene.h"
#include "platform/render/Material.h"

namespace results_test {

// A car as the standings and indicators read it: root (ParentCalculater) / "Body" / "Model" /
// "Details" (MaterialChange with the paint), plus a health bar whose _healthCount the test
// sets. The body's further children are the test's (e.g. an off-screen holder).
struct TestCar {
    engine::Entity* root = nullptr;
    engine::Entity* body = nullptr;
    game::ParentCalculater* damage = nullptr;
    game::CarUIManager* bar = nullptr;

    static TestCar Build(engine::Scene& s, const std::string& name, bool player, int health,
                         engine::Color paint = {0.2f, 0.4f, 0.6f, 1}) {
        TestCar car;
        car.root = s.CreateEntity(name);
        car.body = s.CreateEntity("Body", car.root);
        engine::Entity* model = s.CreateEntity("Model", car.body);
        engine::Entity* details = s.CreateEntity("Details", model);
        details->Add<game::MaterialChange>()->_material1 = engine::Material::Create("Material.001", paint);
        car.damage = car.root->Add<game::ParentCalculater>();
        car.damage->mainPlayer = player;
        car.damage->thisname = player ? "You" : name;
        car.damage->body = car.body;
        car.bar = s.CreateEntity("HealthBar", car.body)->Add<game::CarUIManager>();
        car.bar->_healthCount = health;
        car.damage->_caruimanager = car.bar;
        return car;
    }
};

}  // namespace results_test
