/*
 * Runs NavAgents in small worlds and watches their entities' positions frame by frame.
 * SetDestination only stores a goal; the path is planned and followed in later steps, so the tests
 * step until the remaining distance is small or a set time has passed. WalledArena supplies one
 * agent, a floor and a wall, while the later tests build their own worlds for crowd capacity,
 * copied templates and avoidance. Expected numbers come from the geometry: the wall's faces are at
 * x = -0.5 and 0.5, the floor ends at 20, and the mesh stops short of both by about the agent's
 * radius.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "NavTestScene.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMeshSystem.h"

using namespace engine;
using namespace nav_test;
using testing_support::TestWorld;

namespace {

// Compares x and z only, so small height errors of the mesh do not count as distance.
float FlatDistance(const Vector3& a, const Vector3& b) { return glm::distance(Vector3(a.x, 0, a.z), Vector3(b.x, 0, b.z)); }

// A floor with a wall across the straight line from the agent to its goal.
struct WalledArena : testing::Test {
    // The wall covers z from -8 to 8, leaving a way round at both ends of the 40-unit floor.
    static constexpr float kWallHalfLength = 8;
    const Vector3 start{-10, 0, 0};
    const Vector3 goal{10, 0, 0};
    // Must be declared before t: the world's setup lambda assigns it, and members are initialised
    // in order, so a later "= nullptr" would wipe the pointer.
    NavAgent* agent = nullptr;
    TestWorld t{[this](Scene& s) {
        AddFloor(s);
        AddBox(s, {0, 1.5f, 0}, {1, 3, 2 * kWallHalfLength}, NavArea::Obstacle);
        agent = AddAgent(s, start);
    }};
    Vector3 position() const { return agent->transform().position(); }
    bool Arrived() const { return agent->remainingDistance() < 0.1f; }
};

TEST_F(WalledArena, ReachesDestinationAroundObstacle) {
    ASSERT_TRUE(agent->isOnNavMesh());
    ASSERT_TRUE(agent->SetDestination(goal));
    EXPECT_TRUE(agent->pathPending()) << "the path is planned in the next update";
    // Before planning, the distance is measured without the detour, about 20 from x = -10 to x =
    // 10.
    EXPECT_GT(agent->remainingDistance(), 19.0f);
    t.Step();
    EXPECT_FALSE(agent->pathPending());
    EXPECT_TRUE(agent->hasPath());
    // Even a path that touched the wall's end would be 2 * hypot(10, 8), about 25.6, long.
    EXPECT_GT(agent->remainingDistance(), 2 * std::hypot(10.0f, kWallHalfLength)) << "the path goes round the wall";

    float closestToWall = 100;
    const bool arrived = StepUntil(t, [&] {
        const Vector3 p = position();
        // Only samples beside the wall count. Taking off 0.5, half its thickness, turns the
        // distance from its middle into the gap to its face.
        if (std::abs(p.z) < kWallHalfLength) closestToWall = std::min(closestToWall, std::abs(p.x) - 0.5f);
        EXPECT_LE(glm::length(agent->velocity()), agent->speed + 1e-4f);
        return Arrived();
    });
    ASSERT_TRUE(arrived);
    EXPECT_LT(FlatDistance(position(), goal), 0.1f);
    EXPECT_NEAR(position().y, 0.0f, 0.05f);
    EXPECT_GT(closestToWall, 1.0f) << "the agent keeps its radius away from the wall";
}

TEST_F(WalledArena, StopFlagAndZeroSpeedHoldAndKeepTheDestination) {
    for (bool useStopFlag : {true, false}) {
        SCOPED_TRACE(useStopFlag ? "isStopped" : "speed 0");
        // The second pass starts from the same place with the agent released again, so the two
        // ways of holding are compared on equal terms.
        agent->transform().SetPosition(start);
        ASSERT_TRUE(agent->SetDestination(goal));
        t.StepSeconds(1);
        // Makes sure the agent was really moving, otherwise the zero velocity below would prove
        // nothing.
        ASSERT_GT(glm::length(agent->velocity()), 1.0f);
        if (useStopFlag) agent->isStopped = true;
        else agent->speed = 0;
        t.Step();
        const Vector3 held = position();
        EXPECT_LT(glm::length(agent->velocity()), 1e-4f) << "a hold takes effect at once";
        t.StepSeconds(2);
        EXPECT_LT(glm::distance(position(), held), 1e-4f);
        EXPECT_LT(glm::distance(agent->destination(), goal), 0.05f);
        EXPECT_GT(agent->remainingDistance(), 10.0f);

        // Both are restored whichever was used. No new SetDestination follows, so arriving shows
        // that the goal outlived the hold.
        agent->isStopped = false;
        agent->speed = 3.5f;
        ASSERT_TRUE(StepUntil(t, [&] { return Arrived(); }));
        EXPECT_LT(FlatDistance(position(), goal), 0.1f);
    }
}

TEST_F(WalledArena, DisabledAgentLeavesEntityAloneAndResumesWhereItIs) {
    ASSERT_TRUE(agent->SetDestination(goal));
    t.StepSeconds(1);
    agent->SetEnabled(false);
    const Vector3 shoved(-12, 0, 5);
    agent->transform().SetPosition(shoved);
    t.StepSeconds(0.5);
    EXPECT_EQ(position(), shoved) << "physics owns a disabled agent's entity";

    // Six units up is beyond the 2-unit reach to the mesh, whereas the 1.5 used further down is
    // within it.
    const Vector3 offMesh(-12, 6, 5);
    agent->transform().SetPosition(offMesh);
    agent->SetEnabled(true);
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_TRUE(std::isinf(agent->remainingDistance()));
    EXPECT_FALSE(agent->SetDestination(goal));
    t.StepSeconds(0.5);
    EXPECT_EQ(position(), offMesh) << "an agent off the mesh does not move its entity";
    EXPECT_FALSE(agent->isOnNavMesh()) << "re-checked every frame";

    agent->transform().SetPosition({-12, 1.5f, 5});
    t.Step();
    EXPECT_TRUE(agent->isOnNavMesh()) << "within 2 units of the mesh counts as on it";
    EXPECT_NEAR(position().y, 0.0f, 0.05f) << "placed on the surface";
    // The agent still heads for the goal, though the latest SetDestination returned false and no
    // other was made since.
    ASSERT_TRUE(StepUntil(t, [&] { return Arrived(); }));
    EXPECT_LT(FlatDistance(position(), goal), 0.1f);
}

TEST_F(WalledArena, EntityMovedWhileEnabledCarriesTheAgentAlong) {
    ASSERT_TRUE(agent->SetDestination(goal));
    t.StepSeconds(1);
    agent->transform().SetPosition({12, 0, 10});
    t.Step();
    EXPECT_LT(FlatDistance(position(), {12, 0, 10}), 0.2f);
    // From (12, 0, 10) the straight way to the goal is sqrt(4 + 100), about 10.2. A path kept from
    // the old side would be longer.
    EXPECT_LT(agent->remainingDistance(), 11.0f) << "planned from the new place, not round the wall";
    ASSERT_TRUE(StepUntil(t, [&] { return Arrived(); }, 10));
}

// A shove: the entity moves over the mesh and stops at the wall's eroded edge, enabled or not.
TEST_F(WalledArena, MoveSlidesTheEntityOverTheMeshAndStopsAtObstacles) {
    for (bool enabled : {true, false}) {
        SCOPED_TRACE(enabled ? "enabled" : "disabled");
        // Enabled for one step first, so that both passes begin with the agent placed at the
        // start; only then is the state under test set.
        agent->SetEnabled(true);
        agent->transform().SetPosition(start);
        t.Step();
        agent->SetEnabled(enabled);
        ASSERT_TRUE(agent->Move({3, 0, 1}));
        EXPECT_LT(glm::distance(position(), start + Vector3(3, 0, 1)), 1e-3f) << "open floor: the whole way";
        // Forty pushes of 0.5 add up to 20 units from x = -7, far past the wall. Each still
        // returns true, even when the wall allows no further movement.
        for (int i = 0; i < 40; ++i) ASSERT_TRUE(agent->Move({0.5f, 0, 0}));
        EXPECT_LT(position().x, -0.5f - 1.0f) << "held a radius short of the wall";
        EXPECT_GT(position().x, -0.5f - 1.5f);
        // Sliding along x must not drift sideways: z stays at the 1 reached by the first move.
        EXPECT_NEAR(position().z, 1.0f, 1e-3f);
        EXPECT_NEAR(position().y, 0.0f, 0.05f);
        agent->SetEnabled(true);
        t.Step();
        EXPECT_TRUE(agent->isOnNavMesh());
    }
    agent->transform().SetPosition({0, 50, 0});
    const Vector3 away = position();
    EXPECT_FALSE(agent->Move({1, 0, 0})) << "no mesh near";
    EXPECT_EQ(position(), away);
}

TEST_F(WalledArena, DestinationOffTheMeshGoesToTheNearestReachablePoint) {
    struct Case {
        const char* name;
        Vector3 target;
        Vector3 expected;
    };
    // The first two expected points lie 1.2 inside the mesh's limits: 20 - 1.2 = 18.8, and -(0.5 +
    // 1.2) = -1.7. The target at x = -0.3 is nearer to the left face, so the agent stays on its
    // own side.
    const Case cases[] = {
        {"beyond the floor's edge", {40, 0, 0}, {18.8f, 0, 0}},
        {"inside the wall", {-0.3f, 0, 0}, {-1.7f, 0, 0}},
        {"high above the floor", {-10, 30, 10}, {-10, 0, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        agent->transform().SetPosition(start);
        ASSERT_TRUE(agent->SetDestination(c.target));
        EXPECT_LT(FlatDistance(agent->destination(), c.expected), 0.5f);
        // Waiting for the plan as well makes sure Arrived() judges the path to this case's target.
        ASSERT_TRUE(StepUntil(t, [&] { return !agent->pathPending() && Arrived(); }));
        // Measured against the destination the agent reports, which is the point moved onto the
        // mesh and not c.target.
        EXPECT_LT(FlatDistance(position(), agent->destination()), 0.1f);
    }
}

TEST_F(WalledArena, StoppingDistanceHoldsShortOfTheGoal) {
    agent->stoppingDistance = 3;
    ASSERT_TRUE(agent->SetDestination({-10, 0, 15}));
    // The goal is 15 units away with no wall between, so 12 are left to drive, and the time allows
    // for it.
    t.StepSeconds(8);
    EXPECT_NEAR(agent->remainingDistance(), 3.0f, 0.3f);
    EXPECT_LT(glm::length(agent->velocity()), 1e-4f);
}

TEST(NavAgent, DestroyedAgentsLeaveTheCrowdClean) {
    std::vector<NavAgent*> agents;
    TestWorld t([&](Scene& s) {
        AddFloor(s);
        // Eight columns by four rows, 4 units apart, which fills the crowd exactly.
        for (int i = 0; i < 32; ++i) agents.push_back(AddAgent(s, {-15.0f + (i % 8) * 4, 0, -15.0f + (i / 8) * 4}));
    });
    for (NavAgent* a : agents) {
        ASSERT_TRUE(a->isOnNavMesh());
        a->SetDestination({15, 0, 15});
    }
    t.Step(10);
    LogCapture log;
    NavAgent* extra = AddAgent(t.scene(), {0, 0, 10});
    EXPECT_FALSE(extra->isOnNavMesh()) << "the crowd holds 32";
    EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 1);

    // Odd agents lose just the component and even ones their whole entity, so both ways of
    // destroying must free a slot.
    for (size_t i = 0; i < agents.size(); ++i) {
        if (i % 2) Destroy(agents[i]);
        else Destroy(&agents[i]->entity());
    }
    t.Step();
    EXPECT_TRUE(extra->isOnNavMesh()) << "a destroyed agent frees its slot";
    // Together with extra, these 31 fill the crowd to 32 again. If any old slot were still taken,
    // one of them would be left off the mesh.
    for (int i = 0; i < 31; ++i)
        EXPECT_TRUE(AddAgent(t.scene(), {-14.0f + (i % 8) * 4, 0, -15.0f + (i / 8) * 3.5f})->isOnNavMesh());
    ASSERT_TRUE(extra->SetDestination({10, 0, 10}));
    t.StepSeconds(3);
    EXPECT_GT(extra->transform().position().x, 5.0f);
}

TEST(NavAgent, InstantiatedCopiesAreAgentsOfTheirOwn) {
    Entity* tmpl = nullptr;
    TestWorld t([&](Scene& s) {
        AddFloor(s);
        tmpl = s.CreateTemplate("BotTemplate");
        tmpl->Add<NavAgent>()->speed = 5;
    });
    Entity* a = Instantiate(*tmpl, {-5, 0, 0}, {1, 0, 0, 0});
    Entity* b = Instantiate(*tmpl, {5, 0, 0}, {1, 0, 0, 0});
    NavAgent* agentA = a->Get<NavAgent>();
    NavAgent* agentB = b->Get<NavAgent>();
    // The speed set on the template is carried over to the copies.
    EXPECT_EQ(agentB->speed, 5);
    ASSERT_TRUE(agentA->SetDestination({-5, 0, -15}));
    ASSERT_TRUE(agentB->SetDestination({5, 0, 15}));
    t.StepSeconds(8);
    EXPECT_LT(FlatDistance(a->transform().position(), {-5, 0, -15}), 0.5f);
    EXPECT_LT(FlatDistance(b->transform().position(), {5, 0, 15}), 0.5f);
    // The copies' movement must not reach the template, which stays at the origin.
    EXPECT_EQ(tmpl->transform().position(), Vector3(0));
}

// Six agents on a circle, each heading for the opposite point: all meet in the middle.
std::vector<Vector3> RunCrossing(float* minPairDistance) {
    std::vector<NavAgent*> agents;
    std::vector<Vector3> goals;
    TestWorld t([&](Scene& s) {
        AddFloor(s);
        for (int i = 0; i < 6; ++i) {
            // Neighbours are 60 degrees apart, and negating a start point gives the one opposite.
            const float angle = static_cast<float>(i) * 2 * 3.14159265f / 6;
            const Vector3 onCircle(10 * std::cos(angle), 0, 10 * std::sin(angle));
            agents.push_back(AddAgent(s, onCircle));
            goals.push_back(-onCircle);
        }
    });
    for (size_t i = 0; i < agents.size(); ++i) agents[i]->SetDestination(goals[i]);
    *minPairDistance = 100;
    // A fixed 1200 frames, with no early exit on arrival, keeps both runs equally long and so
    // comparable.
    for (int frame = 0; frame < 20 * 60; ++frame) {
        t.Step();
        for (size_t i = 0; i < agents.size(); ++i) {
            // Starting at i + 1 visits each pair once and never measures an agent against itself.
            for (size_t j = i + 1; j < agents.size(); ++j) {
                *minPairDistance = std::min(*minPairDistance, FlatDistance(agents[i]->transform().position(),
                                                                           agents[j]->transform().position()));
            }
        }
    }
    std::vector<Vector3> finals;
    for (size_t i = 0; i < agents.size(); ++i) {
        finals.push_back(agents[i]->transform().position());
        EXPECT_LT(FlatDistance(finals.back(), goals[i]), 1.0f) << "agent " << i << " got through";
    }
    return finals;
}

TEST(NavAgent, CrossingAgentsAvoidEachOtherDeterministically) {
    float minFirst = 0, minSecond = 0;
    // Each call builds a fresh world, so nothing carries over from the first run to the second.
    const std::vector<Vector3> first = RunCrossing(&minFirst);
    const std::vector<Vector3> second = RunCrossing(&minSecond);
    // Two radii apart is contact; the crowd may let agents press into each other a little.
    EXPECT_GT(minFirst, 0.9f * 2 * NavAgent().radius);
    // Exact comparison is intended: the same setup stepped the same way must give identical
    // floats, not merely close ones.
    EXPECT_EQ(first, second);
    EXPECT_EQ(minFirst, minSecond);
}

}  // namespace
