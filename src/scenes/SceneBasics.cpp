/*
 * Makes the basic 3D entities that scenes are composed of. Camera and light are placed in the
 * world, while drawn pieces and boxes are placed in their parent's space. Box goes further than
 * Drawn: it creates its own material and, unless told otherwise, adds the collider and the
 * navigation source.
 */
#include "scenes/SceneBasics.h"

#include "platform/nav/NavMeshSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace game {

engine::Entity* SceneBasics::MainCamera(engine::Scene& scene, engine::Vector3 position, engine::Vector3 target) {
    engine::Entity* camera = scene.CreateEntity("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform().SetPosition(position);
    // Comes after SetPosition, because the rotation depends on where the camera stands. From {0,
    // 50, -20} to {0, 0, 6} it looks 50 down over 26 forward, about 62 degrees below the horizon.
    camera->transform().LookAt(target);
    camera->Add<engine::Camera>();
    return camera;
}

engine::Entity* SceneBasics::Sun(engine::Scene& scene, engine::Vector3 direction) {
    engine::Entity* sun = scene.CreateEntity("Directional Light");
    // The direction is carried by the rotation alone, so it must not be a zero vector.
    sun->transform().SetRotation(engine::math::LookRotation(direction));
    sun->Add<engine::Light>();
    return sun;
}

engine::Entity* SceneBasics::Drawn(engine::Scene& scene, engine::Entity& parent, std::string name, const char* mesh,
                                   engine::Vector3 position, engine::Vector3 scale,
                                   std::shared_ptr<engine::Material> material) {
    engine::Entity* e = scene.CreateEntity(std::move(name), &parent);
    e->transform().SetLocalPosition(position);
    e->transform().SetLocalScale(scale);
    auto* renderer = e->Add<engine::MeshRenderer>();
    renderer->SetMesh(mesh);
    // The material is shared, not cloned: a change to it shows on each entity that was given the
    // same pointer.
    renderer->SetSharedMaterial(std::move(material));
    return e;
}

engine::Entity* SceneBasics::Box(engine::Scene& scene, std::string name, engine::Entity* parent,
                                 engine::Vector3 position, engine::Vector3 size, engine::Color color, Solid solid,
                                 engine::Vector3 rotation) {
    // The name is copied here and moved only into the material below, its last use.
    engine::Entity* box = scene.CreateEntity(name, parent);
    box->transform().SetLocalPosition(position);
    box->transform().SetLocalRotation(engine::math::Euler(rotation));
    box->transform().SetLocalScale(size);
    auto* renderer = box->Add<engine::MeshRenderer>();
    renderer->SetMesh("Cube");
    // Each box gets a material of its own, so the shadow flag set next touches no other box.
    auto material = engine::Material::Create(std::move(name), color);
    // A flat floor only receives shadows; a tilted one (a ramp) still casts.
    material->castsShadows = !(solid == Solid::Ground && rotation == engine::Vector3(0));
    renderer->SetSharedMaterial(std::move(material));
    // A box that is only drawn leaves here, before it gets a collider or a navigation source.
    if (solid == Solid::None) return box;
    box->Add<engine::BoxCollider>();
    // None has already returned, so what is not Ground is an Obstacle. A new Solid value would
    // also end up as an obstacle unless it is handled here.
    box->Add<engine::NavMeshSource>()->area =
        solid == Solid::Ground ? engine::NavArea::Walkable : engine::NavArea::Obstacle;
    return box;
}

}  // namespace game
