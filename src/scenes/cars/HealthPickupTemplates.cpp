/*
 * Builds a ring of health pickups under one spawner template, and points the pickups of a placed
 * spawner at a car. BuildSpawner creates the pickups as direct children, and AssignTarget relies
 * on that when it looks for them, so it has to run once the ring exists. The pickups share their
 * two materials with each other.
 */
#include "scenes/cars/HealthPickupTemplates.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "combat/HealthPoint.h"
#include "combat/ParentCalculater.h"
#include "combat/ParentOfHealthObjects.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace game::cars {

using engine::Entity;
using engine::Vector3;

namespace {

// Five pixels make an arm 1 unit long. With its centre at 0.8 the cross spans heights 0.3 to 1.3,
// clear of the base, whose top is at 0.1.
constexpr float kPixel = 0.2f;

Entity* Cube(engine::Scene& scene, Entity& parent, std::string name, Vector3 position, Vector3 scale,
             const std::shared_ptr<engine::Material>& material) {
    Entity* e = scene.CreateEntity(std::move(name), &parent);
    e->transform().SetLocalPosition(position);
    e->transform().SetLocalScale(scale);
    auto* renderer = e->Add<engine::MeshRenderer>();
    renderer->SetMesh("Cube");
    renderer->SetSharedMaterial(material);
    return e;
}

Entity* BuildPickup(engine::Scene& scene, Entity& spawner, int index, Vector3 position) {
    static const auto kRed = engine::Material::Create("HealthPixel", engine::Color::Rgb(0.95f, 0.15f, 0.2f));
    static const auto kBase = [] {
        auto m = engine::Material::Create("HealthGlow", engine::Color::Rgb(0.3f, 1.0f, 0.4f));
        m->emission = 0.8f;
        return m;
    }();
    Entity* pickup = scene.CreateEntity("HealthPoint " + std::to_string(index), &spawner);
    pickup->transform().SetLocalPosition(position);
    Entity* pixels = scene.CreateEntity("Pixels", pickup);
    // A plus sign, two pixels thick: five across, five down, minus the shared centre.
    for (int i = -2; i <= 2; ++i) {
        for (int depth = 0; depth < 2; ++depth) {
            Cube(scene, *pixels, "Pixel", {i * kPixel, 0.8f, depth * kPixel}, Vector3(kPixel), kRed);
            // The horizontal bar has already placed the centre pixel, so the upright skips i = 0.
            // Each depth layer then holds 5 + 4 = 9 pixels, and the two layers make the 18 of
            // kPixelsPerPickup.
            if (i != 0) Cube(scene, *pixels, "Pixel", {0, 0.8f + i * kPixel, depth * kPixel}, Vector3(kPixel), kRed);
        }
    }
    Cube(scene, *pickup, "Base", {0, 0.05f, 0}, {1.2f, 0.1f, 1.2f}, kBase);
    auto* point = pickup->Add<HealthPoint>();
    point->pixelParent = pixels;
    pickup->SetActive(false);
    return pickup;
}

}  // namespace

Entity* HealthPickupTemplates::BuildSpawner(engine::Scene& scene, int pickups, float radius) {
    Entity* spawner = scene.CreateTemplate("HealthPickups");
    spawner->Add<ParentOfHealthObjects>();
    // A count of 0 or below skips the loop and its division, leaving a spawner without pickups.
    const int count = std::clamp(pickups, 0, 64);
    for (int i = 0; i < count; ++i) {
        // With 4 pickups and radius 8 the angles step by 90 degrees, placing them at x 8, z 8, x
        // -8 and z -8.
        const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(count);
        BuildPickup(scene, *spawner, i, {radius * std::cos(angle), 0, radius * std::sin(angle)});
    }
    return spawner;
}

void HealthPickupTemplates::AssignTarget(Entity& spawner, Entity* target, ParentCalculater* car) {
    for (engine::Transform* child : spawner.transform().children()) {
        // Only direct children are checked, and those without a HealthPoint are passed over.
        if (auto* point = child->entity().Get<HealthPoint>()) {
            point->target = target;
            point->_parentCalculater = car;
        }
    }
}

}  // namespace game::cars
