/*
 * Checks how walkable and obstacle boxes become a mesh, mostly through what an agent standing on
 * it can do. A world collects its sources, builds the mesh or takes an equal layout from
 * NavMeshCache, and rebuilds when sources come or go. The cache is shared between worlds, so the
 * reuse test empties it first and tells a build from a reuse by the log. Bad boxes must end in a
 * usable mesh or none at all.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "NavTestScene.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/nav/NavMeshSystem.h"

using namespace engine;
using namespace nav_test;
using testing_support::TestWorld;

namespace {

bool Logged(const LogCapture& log, const std::string& part) {
    for (const LogEntry& e : log.Entries()) {
        if (e.message.find(part) != std::string::npos) return true;
    }
    return false;
}

// Shared by the helper and the ramp test, which works out the expected heights from the same
// numbers.
constexpr float kRise = 2, kPlatformEdge = 7;

// A platform 2 units up, its edge at z = 7, reached from the floor by a ramp of the given slope.
void AddPlatformWithRamp(Scene& s, float slopeDegrees) {
    constexpr float kThickness = 0.2f;
    AddFloor(s);
    // Centred at z = 10 and 6 deep, so it spans z from 7 to 13 with its top at y = 2.
    AddBox(s, {0, kRise / 2, 10}, {10, kRise, 2 * (10 - kPlatformEdge)}, NavArea::Walkable);
    // Horizontal length of the ramp: about 5.5 for 20 degrees and 1.7 for 50.
    const float run = kRise / std::tan(slopeDegrees * math::kDegToRad);
    // The negative angle about x lifts the end towards +z, where the platform is.
    const Quaternion tilt = math::Euler(-slopeDegrees, 0, 0);
    const Vector3 topMiddle(0, kRise / 2, kPlatformEdge - run / 2);
    // The box is sunk by half its thickness along its own normal, so that its top face, not its
    // middle, lies on the slope. The extra unit of length runs half a unit past each end and
    // leaves no gap at the joints.
    AddBox(s, topMiddle - tilt * Vector3(0, kThickness / 2, 0), {6, kThickness, std::hypot(run, kRise) + 1},
           NavArea::Walkable, tilt);
}

TEST(NavMeshSystem, RampsAreGroundUpToTheSlopeLimit) {
    struct Case {
        float slope;
        bool climbs;
    };
    for (const Case c : {Case{20, true}, Case{50, false}}) {
        SCOPED_TRACE(c.slope);
        NavAgent* agent = nullptr;
        TestWorld t([&](Scene& s) {
            AddPlatformWithRamp(s, c.slope);
            agent = AddAgent(s, {0, 0, -5});
        });
        ASSERT_TRUE(agent->SetDestination({0, 2, 10}));
        const float rampFoot = kPlatformEdge - kRise / std::tan(c.slope * math::kDegToRad);
        float highest = 0, worstOnRamp = 0;
        ASSERT_TRUE(StepUntil(t, [&] {
            const Vector3 p = agent->transform().position();
            highest = std::max(highest, p.y);
            // Half a unit at both ends is left out, where the ground bends and the height need not
            // follow the slope.
            if (p.z > rampFoot + 0.5f && p.z < kPlatformEdge - 0.5f) {
                // For 20 degrees the foot is at z = 1.5, so at z = 4 the surface is 2.5 * 0.364,
                // about 0.91 high.
                const float surface = (p.z - rampFoot) * std::tan(c.slope * math::kDegToRad);
                worstOnRamp = std::max(worstOnRamp, std::abs(p.y - surface));
            }
            return !agent->pathPending() && agent->remainingDistance() < 0.1f;
        }));
        const Vector3 end = agent->transform().position();
        if (c.climbs) {
            EXPECT_NEAR(end.y, 2.0f, 0.01f) << "flat ground is met exactly";
            EXPECT_NEAR(end.z, 10.0f, 0.1f);
            // The mesh is voxelised: a slope reads a little high, never by more than a few cells.
            EXPECT_LT(worstOnRamp, 0.3f) << "y follows the ramp";
        } else {
            EXPECT_LT(highest, 0.3f) << "a too steep ramp is not driven up";
            EXPECT_LT(end.z, 7.0f) << "stops at the nearest reachable point";
        }
    }
}

TEST(NavMeshSystem, SameLayoutReusesTheBuildAcrossWorlds) {
    // A build left by an earlier test would make the first run report a reuse.
    NavMeshCache::Clear();
    LogCapture log;
    // Each call makes and destroys a whole world, so only the cache can link two runs. The agent's
    // end position stands for the mesh's behaviour.
    auto run = [](float wallX) {
        NavAgent* agent = nullptr;
        TestWorld t([&](Scene& s) {
            AddFloor(s);
            AddBox(s, {wallX, 1.5f, 0}, {1, 3, 16}, NavArea::Obstacle);
            agent = AddAgent(s, {-10, 0, 0});
        });
        agent->SetDestination({10, 0, 0});
        t.StepSeconds(3);
        return agent->transform().position();
    };
    const Vector3 first = run(0);
    EXPECT_TRUE(Logged(log, "built"));
    // Cleared between runs so that each check sees only the messages of its own run.
    log.Clear();
    EXPECT_EQ(run(0), first) << "a reused mesh behaves exactly like a fresh one";
    EXPECT_TRUE(Logged(log, "reused"));
    log.Clear();
    run(2);
    EXPECT_TRUE(Logged(log, "built")) << "another layout is built afresh";
}

TEST(NavMeshSystem, SourcesAddedLaterRebuildAndReplaceAgents) {
    NavAgent* agent = nullptr;
    TestWorld t([&](Scene& s) { agent = AddAgent(s, {0, 0, 0}); });
    EXPECT_FALSE(t.world.System<NavMeshSystem>().hasMesh());
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->SetDestination({5, 0, 5})) << "remembered for when there is a mesh";
    t.Step(5);

    // The same box as AddFloor makes, but built here because the entity is needed for switching
    // off later.
    Entity* floor = AddBox(t.scene(), {0, -0.5f, 0}, {40, 1, 40}, NavArea::Walkable);
    t.Step();
    EXPECT_TRUE(agent->isOnNavMesh());
    // The goal is not set again: the agent relies on the one given while there was no mesh.
    ASSERT_TRUE(StepUntil(t, [&] { return agent->remainingDistance() < 0.1f; }, 10));

    // The only source is gone, so the mesh must go too and not stay behind stale.
    floor->SetActive(false);
    t.Step();
    EXPECT_FALSE(t.world.System<NavMeshSystem>().hasMesh());
    EXPECT_FALSE(agent->isOnNavMesh());
}

TEST(NavMeshSystem, BadGeometryNeverBreaksTheBuild) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        Vector3 position, size;
        NavArea area;
        bool mesh;
    };
    // A box without height still has a top to stand on, and an enormous floor still yields a mesh
    // at the origin. The tall box is refused: its top would be at y = 500000.
    const Case cases[] = {
        {"obstacles only", {0, 1, 0}, {10, 2, 10}, NavArea::Obstacle, false},
        {"not finite", {nan, 0, 0}, {10, 1, 10}, NavArea::Walkable, false},
        {"flat", {0, 0, 0}, {10, 0, 10}, NavArea::Walkable, true},
        {"far too wide", {0, -0.5f, 0}, {1e6f, 1, 1e6f}, NavArea::Walkable, true},
        {"far too tall", {0, 0, 0}, {10, 1e6f, 10}, NavArea::Walkable, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavAgent* agent = nullptr;
        TestWorld t([&](Scene& s) {
            AddBox(s, c.position, c.size, c.area);
            agent = AddAgent(s, {0, 0, 0});
        });
        t.Step(3);
        EXPECT_EQ(t.world.System<NavMeshSystem>().hasMesh(), c.mesh);
        // The agent stands at the origin, inside the area of each box that yields a mesh, so one
        // flag serves both checks.
        EXPECT_EQ(agent->isOnNavMesh(), c.mesh);
    }
}

}  // namespace
