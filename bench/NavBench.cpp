/*
 * Times building, reloading and using a navigation mesh for one synthetic arena. A single list of
 * pieces feeds two paths: the mesh benchmarks turn it into boxes of world-space corners for the
 * builder, and the agent benchmarks turn it into scene entities carrying the same sizes and areas.
 * Set-up runs before the timing loops, so a change to the layout shifts all the results while a
 * change to the warm-up does not add to them directly.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/NavMeshSystem.h"

using namespace engine;

namespace {

// Size is the full extent along the piece's own axes, not the half extent. Rotation comes last and
// defaults to identity, so upright pieces can leave it out.
struct ArenaPiece {
    Vector3 center, size;
    NavArea area;
    Quaternion rotation{1, 0, 0, 0};
};

// An arena like the game's: an 80 x 80 floor with rim walls, 20 blocks on a grid, and two
// platforms 2 units up, each reached by a 20 degree ramp.
std::vector<ArenaPiece> ArenaLayout() {
    std::vector<ArenaPiece> pieces{{{0, -0.5f, 0}, {80, 1, 80}, NavArea::Walkable}};
    for (float side : {-1.0f, 1.0f}) {
        // The walls are 1 thick and centred at 40.5, so their inner faces meet the floor's edge at
        // 40; the length of 82 closes the corners.
        pieces.push_back({{side * 40.5f, 1.5f, 0}, {1, 3, 82}, NavArea::Obstacle});
        pieces.push_back({{0, 1.5f, side * 40.5f}, {82, 3, 1}, NavArea::Obstacle});
    }
    for (int i = 0; i < 20; ++i) {
        // Five columns by four rows: i = 7 gives column 2 and row 1, so x = 0 and z = -8. The
        // integer division picks the row.
        const float x = -30.0f + static_cast<float>(i % 5) * 15.0f, z = -24.0f + static_cast<float>(i / 5) * 16.0f;
        pieces.push_back({{x, 1, z}, {3, 2, 2 + static_cast<float>(i % 3)}, NavArea::Obstacle,
                          math::Euler(0, static_cast<float>(i) * 17.0f, 0)});
    }
    // The run is the ramp's horizontal length for a rise of 2, about 5.5 at 20 degrees. The
    // negative pitch makes the slab climb towards +z, where the platform's edge lies at z = 27.
    const float slope = 20, run = 2 / std::tan(slope * math::kDegToRad);
    const Quaternion tilt = math::Euler(-slope, 0, 0);
    for (float side : {-1.0f, 1.0f}) {
        pieces.push_back({{side * 8, 1, 30}, {8, 2, 6}, NavArea::Walkable});
        const Vector3 topMiddle(side * 8, 1, 27 - run / 2);
        // The centre sinks by half the 0.2 thickness along the slab's own normal, so the upper
        // face, not the middle, passes through topMiddle. The extra unit of length overlaps floor
        // and platform by 0.5 at each end, leaving no gap in the walkable surface.
        pieces.push_back({topMiddle - tilt * Vector3(0, 0.1f, 0), {5, 0.2f, std::hypot(run, 2.0f) + 1},
                          NavArea::Walkable, tilt});
    }
    return pieces;
}

std::vector<NavBox> ArenaBoxes() {
    std::vector<NavBox> boxes;
    for (const ArenaPiece& piece : ArenaLayout()) {
        NavBox& box = boxes.emplace_back();
        box.area = piece.area;
        for (int i = 0; i < 8; ++i) {
            // Bits 0, 1 and 2 of i choose the x, y and z side, so i = 5 is (+, -, +). The offset
            // is scaled before it is rotated, which keeps the box rectangular.
            const Vector3 sign((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
            box.corners[static_cast<size_t>(i)] = piece.center + piece.rotation * (sign * piece.size * 0.5f);
        }
    }
    return boxes;
}

void BM_NavMeshBuildArena(benchmark::State& state) {
    const std::vector<NavBox> boxes = ArenaBoxes();
    for (auto _ : state) benchmark::DoNotOptimize(NavMeshBuilder::Build(boxes, {}));
}
BENCHMARK(BM_NavMeshBuildArena)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// What a reload of the same arena costs: the cache look-up plus loading the tile into Detour.
void BM_NavMeshReloadFromCache(benchmark::State& state) {
    const std::vector<NavBox> boxes = ArenaBoxes();
    // The entry must be stored under the same boxes and settings that the loop looks up, because
    // the loop dereferences what Find returns.
    NavMeshCache::Store(boxes, {}, std::make_shared<const std::vector<unsigned char>>(NavMeshBuilder::Build(boxes, {})));
    NavCrowd crowd;
    for (auto _ : state) benchmark::DoNotOptimize(crowd.Load(*NavMeshCache::Find(boxes, {})));
}
BENCHMARK(BM_NavMeshReloadFromCache)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Six bots roaming between random points of the arena, as in a match.
struct RoamingBots {
    // The build callback captures this and fills agents while the constructor loads the scene, so
    // the object must stay at its address; loading the scene again would append six more pointers.
    World world;
    std::vector<NavAgent*> agents;

    RoamingBots() : world(WorldOptions{7}) {
        world.SetBuildList({{"Arena", [this](Scene& s) {
                                 for (const ArenaPiece& piece : ArenaLayout()) {
                                     Entity* e = s.CreateEntity("Geometry");
                                     e->transform().SetPositionAndRotation(piece.center, piece.rotation);
                                     auto* source = e->Add<NavMeshSource>();
                                     source->size = piece.size;
                                     source->area = piece.area;
                                 }
                                 for (int i = 0; i < 6; ++i) {
                                     Entity* bot = s.CreateEntity("Bot");
                                     bot->transform().SetPosition({-20.0f + static_cast<float>(i) * 8, 0, -34});
                                     agents.push_back(bot->Add<NavAgent>());
                                 }
                             }}});
        world.LoadSceneNow(0);
    }
    void Roam() {
        for (NavAgent* agent : agents) {
            // A bot keeps its target until its path is ready and at most 0.5 remains, so few bots
            // ask for a new path in the same frame.
            if (agent->pathPending() || agent->remainingDistance() > 0.5f) continue;
            agent->SetDestination({world.random().Range(-35.0f, 35.0f), 0, world.random().Range(-35.0f, 35.0f)});
        }
    }
};

void BM_CrowdUpdateSixAgents(benchmark::State& state) {
    RoamingBots bots;
    NavMeshSystem& nav = bots.world.System<NavMeshSystem>();
    // Two simulated seconds of warm-up, so that timing starts with the bots under way rather than
    // on their first path requests.
    for (int i = 0; i < 120; ++i) {
        bots.Roam();
        nav.UpdateComponents(1.0f / 60);
    }
    for (auto _ : state) {
        bots.Roam();
        nav.UpdateComponents(1.0f / 60);
    }
}
BENCHMARK(BM_CrowdUpdateSixAgents)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// One iteration queries all six agents, so the time reported is for six calls. No update runs
// inside the loop, so the agents are not advanced between queries.
void BM_RemainingDistance(benchmark::State& state) {
    RoamingBots bots;
    for (NavAgent* agent : bots.agents) agent->SetDestination({30, 0, 34});
    bots.world.System<NavMeshSystem>().UpdateComponents(1.0f / 60);
    for (auto _ : state) {
        for (NavAgent* agent : bots.agents) benchmark::DoNotOptimize(agent->remainingDistance());
    }
}
BENCHMARK(BM_RemainingDistance)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
