/*
 * Holds an injected pointer over a LaserBeam and steps a small world by hand, draining the charge
 * and then letting it refill, and separately runs the static SmoothDamp to its target. The charge
 * test builds on its own order: refilling starts from the empty beam that the first half leaves.
 */
#include "weapons/LaserBeam.h"

#include <gtest/gtest.h>

#include "platform/input/InputSystem.h"
#include "support/TestWorld.h"

using game::LaserBeam;
using testing_support::TestWorld;

namespace {

TEST(LaserBeamCharge, AFullChargeGivesTwoAndAHalfSecondsOfBeam) {
    LaserBeam* beam = nullptr;
    TestWorld t([&](engine::Scene& s) {
        engine::Entity* e = s.CreateEntity("Beam");
        // Kept inactive until both end points are assigned, so activation finds them set.
        e->SetActive(false);
        beam = e->Add<LaserBeam>();
        beam->startPos = s.CreateEntity("Start", e);
        beam->endPos = s.CreateEntity("End");
        e->SetActive(true);
    });
    auto& input = t.world.System<engine::InputSystem>();
    input.InjectPointerDown({10, 10});
    double shownFor = 0;
    for (int frame = 0; frame < 64 * 3; ++frame) {
        t.Step(1, 1.0f / 64);
        if (beam->beamShown()) shownFor += 1.0 / 64;
    }
    EXPECT_NEAR(shownFor, 2.5, 2.0 / 64);
    EXPECT_FALSE(beam->beamShown());
    EXPECT_NEAR(glm::length(beam->endPos->transform().position()), 25, 1e-4) << "nothing hit: the full length";

    input.InjectPointerUp({10, 10});
    t.StepSeconds(2, 1.0f / 64);
    // Two seconds refill 2 from empty; four more would reach 6, so the reading of 5 below shows
    // the cap.
    EXPECT_NEAR(beam->charge(), 2.0f, 2.0 / 64) << "one second of charge per second";
    t.StepSeconds(4, 1.0f / 64);
    EXPECT_NEAR(beam->charge(), 5.0f, 1.0 / 64);
}

TEST(LaserBeamCharge, SmoothDampReachesTheTargetWithoutOvershootOrNaN) {
    engine::Vector3 velocity(0), current(0);
    const engine::Vector3 target(0, 90, 0);
    for (int i = 0; i < 120; ++i) {
        current = LaserBeam::SmoothDamp(current, target, velocity, 0.12f, 1.0f / 60);
        EXPECT_LE(current.y, 90.0f);
    }
    EXPECT_NEAR(current.y, 90, 1e-2);
    EXPECT_EQ(LaserBeam::SmoothDamp(current, target, velocity, 0, 0), current) << "zero time and smoothing";
}

}  // namespace
