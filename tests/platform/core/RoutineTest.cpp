/*
 * Checks when routines run, wait and stop, using the frame clock of a TestWorld at 60 frames per
 * second. Host's routines write to a log as they pass each point, so a test starts one, steps the
 * world and compares the log. Mover changes another entity and is used to test a routine tied to
 * that entity's life. The routine system's waiting count shows whether a stopped or finished
 * routine has left anything behind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Script.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

struct Host : Script {
    std::vector<std::string> log;

    Routine Steps() {
        log.push_back("step1@" + std::to_string(Time::frameCount()));
        // Even a zero wait suspends, so the next entry carries the following frame's number.
        co_await WaitSeconds(0);
        log.push_back("step2@" + std::to_string(Time::frameCount()));
        co_await NextFrame();
        log.push_back("step3@" + std::to_string(Time::frameCount()));
    }

    Routine Inner() {
        log.push_back("inner.begin");
        co_await WaitSeconds(0.1);
        log.push_back("inner.end");
    }

    Routine Outer() {
        log.push_back("outer.begin");
        // Inner starts inside this await, with no frame between the two begin entries, and its end
        // resumes Outer in the same pass.
        co_await Inner();
        log.push_back("outer.end");
    }

    Routine WaitNaN() {
        // Comparisons with NaN are false, so a plain test for "time reached" would never let this
        // routine continue.
        co_await WaitSeconds(std::nan(""));
        log.push_back("after-nan");
    }

    Routine Forever() {
        for (;;) {
            log.push_back("tick");
            co_await NextFrame();
        }
    }
};

// A routine that touches another object than its host: guarded by that object.
struct Mover : Script {
    Ref<Entity> target;
    int moves = 0;
    Routine MoveTarget() {
        for (;;) {
            // The target is used without a check. That holds only because the routine is started
            // with the target as its guard, which ends it once the target is gone.
            target->transform().Translate(Vector3(1, 0, 0));
            ++moves;
            co_await NextFrame();
        }
    }
};

TEST(Routines, FirstStepRunsAtOnceAndZeroWaitsResumeNextFrame) {
    Host* h = nullptr;
    TestWorld t([&](Scene& s) { h = s.CreateEntity("h")->Add<Host>(); });
    t.Step(1);
    h->StartRoutine(h->Steps());
    EXPECT_EQ(h->log, (std::vector<std::string>{"step1@1"}));
    t.Step(3);
    EXPECT_EQ(h->log, (std::vector<std::string>{"step1@1", "step2@2", "step3@3"}));
}

TEST(Routines, NaNWaitResumesNextFrame) {
    Host* h = nullptr;
    TestWorld t([&](Scene& s) { h = s.CreateEntity("h")->Add<Host>(); });
    h->StartRoutine(h->WaitNaN());
    t.Step(1);
    EXPECT_EQ(h->log, (std::vector<std::string>{"after-nan"}));
}

TEST(Routines, WaitSecondsResumesAtFirstPassAfterTheWait) {
    Host* h = nullptr;
    TestWorld t([&](Scene& s) { h = s.CreateEntity("h")->Add<Host>(); });
    h->StartRoutine(h->Outer());
    EXPECT_EQ(h->log, (std::vector<std::string>{"outer.begin", "inner.begin"}));
    t.Step(5);  // 0.083 s
    EXPECT_EQ(h->log.size(), 2u);
    t.Step(1);  // 0.1 s
    EXPECT_EQ(h->log, (std::vector<std::string>{"outer.begin", "inner.begin", "inner.end", "outer.end"}));
}

TEST(Routines, StopWhenHostDeactivatedOrDestroyedButNotWhenDisabled) {
    struct Case {
        const char* name;
        void (*act)(Host&);
        bool keepsTicking;
    };
    const Case cases[] = {
        {"disabled", [](Host& h) { h.SetEnabled(false); }, true},
        {"deactivated", [](Host& h) { h.entity().SetActive(false); }, false},
        {"parent deactivated", [](Host& h) { h.entity().parent()->SetActive(false); }, false},
        {"destroyed", [](Host& h) { Destroy(&h.entity()); }, false},
    };
    for (const Case& c : cases) {
        Host* h = nullptr;
        // The host gets a parent so that deactivation from above can be tried as well.
        TestWorld t([&](Scene& s) { h = s.CreateEntity("h", s.CreateEntity("p"))->Add<Host>(); });
        // Needed for the destroyed case, where h dangles after the step but the Ref reads as
        // empty.
        Ref<Host> ref(h);
        h->StartRoutine(h->Forever());
        t.Step(2);
        size_t before = h->log.size();
        c.act(*h);
        t.Step(3);
        if (c.keepsTicking) {
            // Three frames passed since the action, so a live routine has added at least three
            // entries.
            EXPECT_GT(ref->log.size(), before + 2) << c.name;
        } else if (ref) {
            EXPECT_LE(ref->log.size(), before) << c.name;
        }
        if (std::string(c.name) == "deactivated") {
            h->entity().SetActive(true);
            t.Step(2);
            EXPECT_EQ(h->log.size(), before) << "a stopped routine stays stopped";
        }
        EXPECT_EQ(t.world.routines().waitingCount(), c.keepsTicking ? 1u : 0u) << c.name;
    }
}

TEST(Routines, GuardedRoutineNeverTouchesDestroyedObject) {
    Mover* m = nullptr;
    Entity* target = nullptr;
    TestWorld t([&](Scene& s) {
        target = s.CreateEntity("target");
        m = s.CreateEntity("m")->Add<Mover>();
        m->target = target;
    });
    m->StartRoutine(m->MoveTarget(), *target);
    t.Step(2);
    Destroy(target);
    t.Step(1);  // destroyed at the end of this frame, after the routine pass
    // Read only after the step above, because the routine still moved the target once in the frame
    // that destroyed it.
    int moves = m->moves;
    t.Step(5);
    EXPECT_EQ(m->moves, moves);
    EXPECT_EQ(t.world.routines().waitingCount(), 0u);
}

TEST(Routines, StopRoutineByIdAndManyRoutinesReusePooledFrames) {
    Host* h = nullptr;
    TestWorld t([&](Scene& s) { h = s.CreateEntity("h")->Add<Host>(); });
    RoutineId id = h->StartRoutine(h->Forever());
    EXPECT_TRUE(h->IsRoutineRunning(id));
    h->StopRoutine(id);
    EXPECT_FALSE(h->IsRoutineRunning(id));
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 700; ++i) h->StartRoutine(h->Outer());
        // Ten frames are more than the six that the 0.1 s wait takes, so each round of 700
        // finishes before the next begins. Three rounds give the 2100 ends counted below.
        t.Step(10);
        EXPECT_EQ(t.world.routines().waitingCount(), 0u);
    }
    EXPECT_EQ(std::count(h->log.begin(), h->log.end(), "outer.end"), 2100);
}

}  // namespace
