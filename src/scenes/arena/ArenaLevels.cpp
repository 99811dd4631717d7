/*
 * Computes coin spots as flat x/z points and turns each set into a level template with coins and
 * four corner flags. Build picks the layouts, Line, Circle and Join produce the points, and
 * BuildLevel makes the entities, calling Coin for each spot. Regular and bonus templates come back
 * in separate lists, and each keeps a pointer to its coin parent so that the coins can be armed
 * later.
 */
#include "scenes/arena/ArenaLevels.h"

#include <cmath>
#include <memory>
#include <string>

#include "cosmetics/Rotation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "scenes/SceneBasics.h"
#include "scenes/arena/ArenaLayers.h"
#include "scenes/arena/ArenaRoads.h"

namespace game {

namespace {

constexpr float kCoinHeight = 0.7f;
constexpr int kCoinSpin = 120;

std::vector<engine::Vector2> Join(std::vector<engine::Vector2> a, const std::vector<engine::Vector2>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

ArenaLevelSet ArenaLevels::Build(engine::Scene& scene) {
    ArenaLevelSet set;
    // Lanes the player's car takes from its start, a ring round the middle, a cross of lanes.
    set.levels.push_back(BuildLevel(scene, "Level1", {0.95f, 0.95f, 0.95f, 1},
                                    Join(Line({-6, -18}, {-6, 18}, 8), Line({6, -18}, {6, 18}, 8))));
    set.levels.push_back(BuildLevel(scene, "Level2", {0.3f, 0.9f, 0.4f, 1}, Circle(10, 14, 0)));
    set.levels.push_back(BuildLevel(scene, "Level3", {0.7f, 0.3f, 0.9f, 1},
                                    Join(Line({-24, 3}, {24, 3}, 12), Line({-3, -24}, {-3, 24}, 12))));
    // Three rings of 12 + 20 + 28 = 60 coins. The middle ring's coins stand 18 degrees apart, so
    // its 9-degree turn is half a step.
    set.bonusLevels.push_back(BuildLevel(scene, "BonusLevel1", {1.0f, 0.82f, 0.1f, 1},
                                         Join(Circle(8, 12, 0), Join(Circle(16, 20, 9), Circle(24, 28, 4)))));
    return set;
}

LevelTemplate ArenaLevels::BuildLevel(engine::Scene& scene, const char* name, engine::Color flagColor,
                                      const std::vector<engine::Vector2>& coinSpots) {
    LevelTemplate level;
    level.root = scene.CreateTemplate(name);
    level.coins = scene.CreateEntity(kCoinsChild, level.root);
    // The template is spawned at the world origin, so its children must carry the floor's height
    // themselves; without it the coins would end up 45.2 units too low.
    level.coins->transform().SetLocalPosition({0, ArenaRoads::kFloorHeight, 0});
    for (size_t i = 0; i < coinSpots.size(); ++i) Coin(scene, *level.coins, static_cast<int>(i), coinSpots[i]);

    // Drawn only: cars drive through the level's decorations.
    auto material = engine::Material::Create(std::string(name) + "Flag", flagColor);
    engine::Entity* decorations = scene.CreateEntity("Flags", level.root);
    decorations->transform().SetLocalPosition({0, ArenaRoads::kFloorHeight, 0});
    // The index runs through (27, 27), (-27, 27), (27, -27) and (-27, -27), each 3 units inside
    // the floor's edge at 30.
    for (int corner = 0; corner < 4; ++corner) {
        float x = (corner % 2 == 0) ? 27.0f : -27.0f;
        float z = (corner < 2) ? 27.0f : -27.0f;
        SceneBasics::Drawn(scene, *decorations, "Flag" + std::to_string(corner), "Cube", {x, 1.5f, z}, {0.4f, 3, 0.4f},
                           material);
    }
    return level;
}

void ArenaLevels::Coin(engine::Scene& scene, engine::Entity& parent, int index, engine::Vector2 spot) {
    static const auto kGold = [] {
        auto m = engine::Material::Create("CoinGold", engine::Color::Rgb(1.0f, 0.8f, 0.15f));
        m->emission = 0.35f;
        return m;
    }();
    engine::Entity* coin = scene.CreateEntity("Coin " + std::to_string(index), &parent);
    // A spot is a flat point, so its y becomes the scene's z. The height counts from the parent,
    // which already sits at floor level.
    coin->transform().SetLocalPosition({spot.x, kCoinHeight, spot.y});
    coin->SetLayer(ArenaLayers::kPickup);
    auto* box = coin->Add<engine::BoxCollider>();
    box->SetSize({1, 1, 1});
    box->SetTrigger(true);
    engine::Entity* model =
        SceneBasics::Drawn(scene, *coin, "Model", "Cylinder", {0, 0, 0}, {0.6f, 0.06f, 0.6f}, kGold);
    model->transform().SetLocalRotation(engine::math::Euler(90, 0, 0));
    // The disc spins, not the trigger: a turning box would have to be moved in the
    // broadphase every step. Stood up by 90 degrees about x, the disc's -z is the world's up.
    auto* spin = model->Add<Rotation>();
    spin->z = true;
    spin->reverse = true;
    spin->speed = kCoinSpin;
}

std::vector<engine::Vector2> ArenaLevels::Line(engine::Vector2 from, engine::Vector2 to, int count) {
    std::vector<engine::Vector2> spots;
    for (int i = 0; i < count; ++i) {
        // Dividing by count - 1 puts a spot on both ends: 8 spots from -18 to 18 lie 36 / 7, about
        // 5.14, apart. A count of 1 gives just `from` and avoids dividing by zero.
        const float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
        spots.push_back(from + (to - from) * t);
    }
    return spots;
}

std::vector<engine::Vector2> ArenaLevels::Circle(float radius, int count, float turnDegrees) {
    std::vector<engine::Vector2> spots;
    for (int i = 0; i < count; ++i) {
        // Angle 0 points along +z and grows towards +x. Dividing by count keeps the last spot off
        // the first: Circle(10, 14, 0) steps about 25.7 degrees, from (0, 10) to about (4.34,
        // 9.01).
        const float angle = (turnDegrees + 360.0f * static_cast<float>(i) / static_cast<float>(count)) *
                            engine::math::kDegToRad;
        spots.push_back({radius * std::sin(angle), radius * std::cos(angle)});
    }
    return spots;
}

}  // namespace game
