/*
 * Follows a single detail through its flights: thrown off by a hit, thrown off by a death, and
 * returning to a slot. The Flight fixture places the detail at (1, 2, 3) next to a target and a
 * host entity; the host's script runs the detail's routines. Tests start a routine and then step
 * the clock to just before and just after the moments at which something should change.
 */
#include <gtest/gtest.h>

#include "combat/Detail.h"
#include "combat/DetectObject.h"
#include "platform/render/TrailRenderer.h"
#include "support/TestWorld.h"

namespace {

using engine::Entity;
using engine::Vector3;

struct Flight {
    Entity* host = nullptr;
    Entity* e = nullptr;
    game::Detail* detail = nullptr;
    Entity* target = nullptr;
    testing_support::TestWorld t;
    explicit Flight(Vector3 targetAt)
        : t([&](engine::Scene& s) {
              host = s.CreateEntity("Host");
              host->Add<engine::Script>();
              e = s.CreateEntity("Cube.000");
              e->transform().SetPosition({1, 2, 3});
              detail = e->Add<game::Detail>();
              e->Add<engine::TrailRenderer>();
              target = s.CreateEntity("Target");
              target->transform().SetPosition(targetAt);
          }) {
        t.Step();
    }
    engine::Script& Host() const { return *host->Get<engine::Script>(); }
};

TEST(DetailFlight, LandsFiveUnitsTowardTheTargetAtTheLandingHeight) {
    struct Case {
        Vector3 target;
        Vector3 landing;
    };
    // Only the horizontal direction counts: a target ten units along x moves the landing from x =
    // 1 to 1 + 5 = 6. A target straight above, or at the detail's own place, gives no direction,
    // so the detail comes down where it started.
    for (const Case& c : {Case{{1, 20, 3}, {1, 45.3f, 3}}, Case{{11, 2, 3}, {6, 45.3f, 3}}, Case{{1, 2, 3}, {1, 45.3f, 3}}}) {
        Flight f(c.target);
        f.detail->targetPosition = f.target;
        f.Host().StartRoutine(f.detail->MoveParabolically(), *f.detail);
        EXPECT_FLOAT_EQ(f.detail->duration, 0.8f);
        f.t.StepSeconds(0.4);
        EXPECT_GT(f.e->transform().position().y, 2.0f + 1.9f);  // the arc's top
        // Now at 0.85 s, just past the landing at 0.8 s, when the shrinking has hardly begun. The
        // later checks at 2.75 s and 2.95 s enclose its end.
        f.t.StepSeconds(0.45);
        EXPECT_NEAR(glm::distance(f.e->transform().position(), c.landing), 0, 1e-4);
        EXPECT_GT(f.e->transform().localScale().x, 0.9f);
        f.t.StepSeconds(1.9);
        EXPECT_GT(f.e->transform().localScale().x, 0.0f);
        f.t.StepSeconds(0.2);
        EXPECT_EQ(f.e->transform().localScale(), Vector3(0));
    }
}

TEST(DetailFlight, DeathFlightStaysFullSize) {
    Flight f({11, 2, 3});
    f.Host().StartRoutine(f.detail->DeathParabolic(), *f.detail);  // no target: comes down in place
    f.t.StepSeconds(3);
    EXPECT_NEAR(glm::distance(f.e->transform().position(), Vector3(1, 45.3f, 3)), 0, 1e-4);
    EXPECT_EQ(f.e->transform().localScale(), Vector3(1));
}

TEST(DetailReturn, WaitsThenEasesToTheSlotWithTrail) {
    Flight f({5, 0, 0});
    Entity* start = f.t.scene().CreateEntity("Start");
    start->transform().SetPosition({-4, 0, 0});
    f.Host().StartRoutine(f.detail->HealthMovement(f.target, start, 0.3f), *f.detail);
    // Until the 0.3 s wait is over the detail stays at its own place and does not jump to the
    // start entity.
    f.t.StepSeconds(0.28);
    EXPECT_EQ(f.e->transform().position(), Vector3(1, 2, 3));
    f.t.StepSeconds(0.05);
    EXPECT_TRUE(f.e->Get<engine::TrailRenderer>()->enabled());
    // At 1.88 s it is still under way and at 1.98 s it has arrived, so the flight takes about 1.6
    // s after the wait.
    f.t.StepSeconds(1.55);
    EXPECT_TRUE(f.e->Get<engine::TrailRenderer>()->enabled());
    f.t.StepSeconds(0.1);
    EXPECT_FALSE(f.e->Get<engine::TrailRenderer>()->enabled());
    EXPECT_EQ(f.e->transform().position(), Vector3(5, 0, 0));
}

TEST(DetailReturn, HandBackStopsAnOlderShrink) {
    Flight f({11, 2, 3});
    f.detail->targetPosition = f.target;
    f.Host().StartRoutine(f.detail->MoveParabolically(), *f.detail);
    f.t.StepSeconds(1.2);  // landed, shrinking
    // Full size is restored by hand in the middle of the shrink. If the old routine kept running
    // beside the return, it would bring the scale down to zero.
    f.e->transform().SetLocalScale(Vector3(1));
    f.Host().StartRoutine(f.detail->HealthMovementV2(f.target, f.target, 0), *f.detail);
    f.t.StepSeconds(3);
    EXPECT_EQ(f.e->transform().localScale(), Vector3(1));
    EXPECT_EQ(f.e->transform().position(), f.target->transform().position());
}

TEST(DetailReturn, PutsTheDetailBackIntoItsZoneOnce) {
    Flight f({0, 0, 0});
    Entity* zone = f.t.scene().CreateEntity("Zone");
    auto* detect = zone->Add<game::DetectObject>();
    f.detail->outColliderObject = zone;
    // The second return finds the detail already in the zone's list and must not add it again.
    for (int round = 0; round < 2; ++round) {
        f.Host().StartRoutine(f.detail->HealthMovementV2(f.target, f.target, 0), *f.detail);
        f.t.StepSeconds(2);
    }
    ASSERT_EQ(detect->sortedList.size(), 1u);
    EXPECT_EQ(detect->sortedList[0].get(), f.e);
}

}  // namespace
