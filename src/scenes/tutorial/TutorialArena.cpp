/*
 * Lays out a square arena from boxes under one parent entity, then places the waypoints, and
 * returns the floor and the waypoint parent to the caller. Positions are relative to that parent,
 * which is set at the arena floor's height, so the whole layout moves with it.
 */
#include "scenes/tutorial/TutorialArena.h"

#include <cmath>
#include <string>

#include "scenes/SceneBasics.h"
#include "scenes/arena/ArenaRoads.h"

namespace game::tutorial {

namespace {

using Solid = SceneBasics::Solid;

const engine::Color kFloor{0.30f, 0.34f, 0.32f, 1};
const engine::Color kWall{0.22f, 0.24f, 0.28f, 1};
const engine::Color kBlock{0.95f, 0.55f, 0.15f, 1};
constexpr int kRing = 6;
constexpr float kRingRadius = 9;

}  // namespace

TutorialGround TutorialArena::Build(engine::Scene& scene) {
    TutorialGround ground;
    engine::Entity* arena = scene.CreateEntity("TutorialArena");
    arena->transform().SetPosition({0, ArenaRoads::kFloorHeight, 0});
    const float size = 2 * kHalfSize;
    // Centred half its thickness down, so the top face lies exactly at the parent's height.
    ground.floor = SceneBasics::Box(scene, "Floor", arena, {0, -0.5f, 0}, {size, 1, size}, kFloor, Solid::Ground);
    // Walls are 1 thick, so a centre at 14.5 puts the inner face at 14, flush with the floor's
    // edge. Their length of 28 + 2 = 30 reaches the outer faces at 15 and closes the corners.
    const float edge = kHalfSize + 0.5f;
    SceneBasics::Box(scene, "WallNorth", arena, {0, 1, edge}, {size + 2, 2, 1}, kWall, Solid::Obstacle);
    SceneBasics::Box(scene, "WallSouth", arena, {0, 1, -edge}, {size + 2, 2, 1}, kWall, Solid::Obstacle);
    SceneBasics::Box(scene, "WallEast", arena, {edge, 1, 0}, {1, 2, size + 2}, kWall, Solid::Obstacle);
    SceneBasics::Box(scene, "WallWest", arena, {-edge, 1, 0}, {1, 2, size + 2}, kWall, Solid::Obstacle);
    ArenaRoads::BuildOutskirts(scene, arena, kHalfSize);
    SceneBasics::Box(scene, "BlockEast", arena, {5, 1, 0}, {2.5f, 2, 2.5f}, kBlock, Solid::Obstacle);
    SceneBasics::Box(scene, "BlockWest", arena, {-5, 1, 0}, {2.5f, 2, 2.5f}, kBlock, Solid::Obstacle);
    ground.waypoints = BuildWaypoints(scene, *arena);
    return ground;
}

engine::Entity* TutorialArena::BuildWaypoints(engine::Scene& scene, engine::Entity& parent) {
    engine::Entity* waypoints = scene.CreateEntity("Waypoints", &parent);
    for (int i = 0; i < kRing; ++i) {
        // The 60 degree step closes the circle for exactly six points, so it must change along
        // with kRing. Point 1 lands at about (7.8, 0, 4.5) and point 2 at (7.8, 0, -4.5). The
        // straight way between them passes the east block, whose face is at 5 + 1.25 = 6.25, with
        // about 1.5 to spare.
        const float angle = 60.0f * static_cast<float>(i) * engine::math::kDegToRad;
        scene.CreateEntity("Waypoint" + std::to_string(i), waypoints)
            ->transform()
            .SetLocalPosition({kRingRadius * std::sin(angle), 0, kRingRadius * std::cos(angle)});
    }
    return waypoints;
}

}  // namespace game::tutorial
