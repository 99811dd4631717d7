#include "scenes/arena/ArenaRoads.h"

#include <cmath>
#include <string>

#include "platform/render/MeshRenderer.h"
#include "scenes/SceneBasics.h"

namespace game {

namespace {

using Solid = SceneBasics::Solid;

const engine::Color kFloor{0.30f, 0.34f, 0.32f, 1};
const engine::Color kWall{0.22f, 0.24f, 0.28f, 1};
const engine::Color kGrass{0.28f, 0.45f, 0.25f, 1};
const engine::Color kBarrier{0.85f, 0.85f, 0.80f, 1};
const engine::Color kOrange{0.95f, 0.55f, 0.15f, 1};
const engine::Color kOrangeRamp{0.80f, 0.42f, 0.10f, 1};
const engine::Color kBlue{0.20f, 0.45f, 0.90f, 1};
const engine::Color kBlueRamp{0.15f, 0.32f, 0.70f, 1};
const engine::Color kRoadRed{0.85f, 0.20f, 0.20f, 1};
const engine::Color kRedRamp{0.65f, 0.15f, 0.15f, 1};

}  // namespace

// Each layout's root sits at the floor's height, so its pieces are placed from the floor up.
engine::Entity* ArenaRoads::Road(engine::Scene& scene, const char* name) {
    engine::Entity* road = scene.CreateEntity(name);
    road->transform().SetPosition({0, kFloorHeight, 0});
    return road;
}

ArenaGround ArenaRoads::Build(engine::Scene& scene) {
    ArenaGround ground;
    engine::Entity* arena = Road(scene, "Arena");
    ground.floor = SceneBasics::Box(scene, "Floor", arena, {0, -0.5f, 0}, {2 * kHalfSize, 1, 2 * kHalfSize}, kFloor,
                                    Solid::Ground);
    BuildWalls(scene, arena);
    BuildOutskirts(scene, arena, kHalfSize);
    ground.waypoints = BuildWaypoints(scene, arena);
    ground.roads[0] = BuildCrossroads(scene);
    ground.roads[1] = BuildPillars(scene);
    ground.roads[2] = BuildCanyon(scene);
    // As placed, before the tutorial is finished: the layout of a first "UnLimitedLevel".
    ground.roads[0]->SetActive(false);
    ground.roads[2]->SetActive(false);
    for (int i = 0; i < 2; ++i) {
        float z = i == 0 ? 6.0f : -6.0f;
        ground.removePos.push_back(SceneBasics::Box(scene, "CenterBarrier" + std::to_string(i), arena, {0, 0.75f, z},
                                                    {6, 1.5f, 1}, kBarrier, Solid::Obstacle));
    }
    return ground;
}

void ArenaRoads::BuildWalls(engine::Scene& scene, engine::Entity* parent) {
    const float edge = kHalfSize + 0.5f;
    const engine::Vector3 alongX{2 * kHalfSize + 2, 2, 1};
    const engine::Vector3 alongZ{1, 2, 2 * kHalfSize + 2};
    SceneBasics::Box(scene, "WallNorth", parent, {0, 1, edge}, alongX, kWall, Solid::Obstacle);
    SceneBasics::Box(scene, "WallSouth", parent, {0, 1, -edge}, alongX, kWall, Solid::Obstacle);
    SceneBasics::Box(scene, "WallEast", parent, {edge, 1, 0}, alongZ, kWall, Solid::Obstacle);
    SceneBasics::Box(scene, "WallWest", parent, {-edge, 1, 0}, alongZ, kWall, Solid::Obstacle);
}

// Drawn only: grass beyond the walls, so a camera near the edge never looks into the void. A
// ring round the floor rather than one slab under it: a software renderer would otherwise
// depth-test the whole floor's worth of pixels a second time. Flat and below everything, it
// casts no shadow.
engine::Entity* ArenaRoads::BuildOutskirts(engine::Scene& scene, engine::Entity* parent, float floorHalfSize) {
    engine::Entity* outskirts = scene.CreateEntity("Outskirts", parent);
    const float inner = floorHalfSize, outer = 4 * floorHalfSize;
    const float middle = (inner + outer) / 2, width = outer - inner;
    const struct {
        const char* name;
        engine::Vector3 position, size;
    } strips[] = {
        {"OutskirtsNorth", {0, -1.05f, middle}, {2 * outer, 1, width}},
        {"OutskirtsSouth", {0, -1.05f, -middle}, {2 * outer, 1, width}},
        {"OutskirtsEast", {middle, -1.05f, 0}, {width, 1, 2 * inner}},
        {"OutskirtsWest", {-middle, -1.05f, 0}, {width, 1, 2 * inner}},
    };
    for (const auto& strip : strips) {
        engine::Entity* box = SceneBasics::Box(scene, strip.name, outskirts, strip.position, strip.size, kGrass,
                                               Solid::None);
        box->Get<engine::MeshRenderer>()->sharedMaterial()->castsShadows = false;
    }
    return outskirts;
}

// Where the bots roam: a ring inside the walls and a few points across the middle, all on
// open floor or ramps in every layout.
engine::Entity* ArenaRoads::BuildWaypoints(engine::Scene& scene, engine::Entity* parent) {
    engine::Entity* waypoints = scene.CreateEntity("Waypoints", parent);
    int index = 0;
    auto add = [&](float x, float z) {
        scene.CreateEntity("Waypoint" + std::to_string(index++), waypoints)->transform().SetLocalPosition({x, 0, z});
    };
    constexpr int kRing = 8;
    constexpr float kRingRadius = 23;
    for (int i = 0; i < kRing; ++i) {
        const float angle = (22.5f + 45.0f * static_cast<float>(i)) * engine::math::kDegToRad;
        add(kRingRadius * std::sin(angle), kRingRadius * std::cos(angle));
    }
    add(0, 0);
    add(5, 0);
    add(-5, 0);
    add(0, 12);
    add(0, -12);
    return waypoints;
}

// Layout 0: four blocks at the corners of a crossroads and a ramp at each end of it.
engine::Entity* ArenaRoads::BuildCrossroads(engine::Scene& scene) {
    engine::Entity* road = Road(scene, "Road0");
    for (int i = 0; i < 4; ++i) {
        float x = (i % 2 == 0) ? 12.0f : -12.0f;
        float z = (i < 2) ? 12.0f : -12.0f;
        SceneBasics::Box(scene, "Block" + std::to_string(i), road, {x, 1, z}, {6, 2, 6}, kOrange, Solid::Obstacle);
    }
    SceneBasics::Box(scene, "RampNorth", road, {0, 0.4f, 20}, {8, 0.5f, 7}, kOrangeRamp, Solid::Ground, {-10, 0, 0});
    SceneBasics::Box(scene, "RampSouth", road, {0, 0.4f, -20}, {8, 0.5f, 7}, kOrangeRamp, Solid::Ground, {10, 0, 0});
    return road;
}

// Layout 1: a ring of six pillars around the centre and a long side ramp.
engine::Entity* ArenaRoads::BuildPillars(engine::Scene& scene) {
    engine::Entity* road = Road(scene, "Road1");
    for (int i = 0; i < 6; ++i) {
        float angle = static_cast<float>(i) * 60.0f * engine::math::kDegToRad;
        SceneBasics::Box(scene, "Pillar" + std::to_string(i), road, {16 * std::sin(angle), 2, 16 * std::cos(angle)},
                         {2.5f, 4, 2.5f}, kBlue, Solid::Obstacle, {0, 60.0f * static_cast<float>(i), 0});
    }
    SceneBasics::Box(scene, "SideRamp", road, {22, 0.5f, 0}, {6, 0.5f, 14}, kBlueRamp, Solid::Ground, {0, 0, 8});
    return road;
}

// Layout 2: two long walls forming a canyon with a jump ramp in its middle, where the
// other layouts keep their centre barriers.
engine::Entity* ArenaRoads::BuildCanyon(engine::Scene& scene) {
    engine::Entity* road = Road(scene, "Road2");
    SceneBasics::Box(scene, "CanyonEast", road, {9, 1.5f, 0}, {2, 3, 30}, kRoadRed, Solid::Obstacle);
    SceneBasics::Box(scene, "CanyonWest", road, {-9, 1.5f, 0}, {2, 3, 30}, kRoadRed, Solid::Obstacle);
    SceneBasics::Box(scene, "JumpRamp", road, {0, 0.6f, -2}, {6, 0.5f, 8}, kRedRamp, Solid::Ground, {-12, 0, 0});
    SceneBasics::Box(scene, "Landing", road, {0, 0.25f, 6}, {6, 0.5f, 4}, kRedRamp, Solid::Ground);
    return road;
}

}  // namespace game
