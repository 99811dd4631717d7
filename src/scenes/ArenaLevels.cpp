/*
 * Builds the arena's level templates: three normal levels and one bonus level, which differ in
 * spawn radius, starting angle and flag colour. Build calls BuildLevel for each, which makes a
 * template root with an empty holder for cars, a ring of spawn points and four corner flags, and
 * returns pointers to the parts. The scene creates the entities; the set only refers to them.
 */
#include "scenes/ArenaLevels.h"

#include <cmath>
#include <memory>
#include <string>

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace game {

namespace {

// A small marker post, drawn only: cars drive through the level's decorations.
void Flag(engine::Scene& scene, engine::Entity* parent, const std::string& name, engine::Vector3 position,
          const std::shared_ptr<engine::Material>& material) {
    engine::Entity* flag = scene.CreateEntity(name, parent);
    flag->transform().SetLocalPosition(position);
    flag->transform().SetLocalScale({0.4f, 3, 0.4f});
    auto* renderer = flag->Add<engine::MeshRenderer>();
    renderer->SetMesh("Cube");
    renderer->SetSharedMaterial(material);
}

}  // namespace

ArenaLevelSet ArenaLevels::Build(engine::Scene& scene) {
    ArenaLevelSet set;
    set.levels.push_back(BuildLevel(scene, "Level1", 20, 0, {0.95f, 0.95f, 0.95f, 1}));
    set.levels.push_back(BuildLevel(scene, "Level2", 22, 25, {0.3f, 0.9f, 0.4f, 1}));
    set.levels.push_back(BuildLevel(scene, "Level3", 24, 50, {0.7f, 0.3f, 0.9f, 1}));
    set.bonusLevels.push_back(BuildLevel(scene, "BonusLevel1", 18, 90, {1.0f, 0.82f, 0.1f, 1}));
    return set;
}

LevelTemplate ArenaLevels::BuildLevel(engine::Scene& scene, const char* name, float spawnRadius, float turn,
                                      engine::Color flagColor) {
    LevelTemplate level;
    level.root = scene.CreateTemplate(name);
    level.cars = scene.CreateEntity(kCarsChild, level.root);
    level.spawnPoints = scene.CreateEntity("SpawnPoints", level.root);
    for (int i = 0; i < kSpawnPoints; ++i) {
        // Spaces the points evenly round the circle, beginning at `turn`. The cast keeps the
        // division in floating point.
        float degrees = turn + 360.0f * static_cast<float>(i) / kSpawnPoints;
        float radians = degrees * engine::math::kDegToRad;
        engine::Entity* spawn = scene.CreateEntity("SpawnPoint" + std::to_string(i), level.spawnPoints);
        // Angle 0 lies on +z and grows towards +x. Level2's first point, at radius 22 and 25
        // degrees, is at about x 9.3, z 19.9.
        spawn->transform().SetLocalPosition({spawnRadius * std::sin(radians), 0.5f, spawnRadius * std::cos(radians)});
        // Each car starts facing the centre.
        spawn->transform().SetLocalRotation(engine::math::Euler(0, degrees + 180, 0));
    }
    // One material per level, shared by its four flags.
    auto material = engine::Material::Create(std::string(name) + "Flag", flagColor);
    engine::Entity* decorations = scene.CreateEntity("Flags", level.root);
    for (int corner = 0; corner < 4; ++corner) {
        // Corners 0 to 3 are (27, 27), (-27, 27), (27, -27) and (-27, -27), about 38 from the
        // centre and so outside the widest spawn ring of 24.
        float x = (corner % 2 == 0) ? 27.0f : -27.0f;
        float z = (corner < 2) ? 27.0f : -27.0f;
        Flag(scene, decorations, "Flag" + std::to_string(corner), {x, 1.5f, z}, material);
    }
    return level;
}

}  // namespace game
