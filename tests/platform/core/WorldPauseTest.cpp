/*
 * Checks that pausing a world freezes its game clock, physics, routines and ordinary scripts, and
 * that resuming continues as if no time had passed. PauseWorld sets up two counting scripts and a
 * falling body; only the menu script is marked to run while paused. The tests step the world,
 * record the counters, change the pause state and compare. A pause request takes effect with the
 * next step, so each test steps before it expects a change.
 */
#include <gtest/gtest.h>

#include "platform/core/Script.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

struct Counter : Script {
    int frames = 0, steps = 0, lates = 0, routineSteps = 0;
    // Start at -1, so a delta of 0 read during a pause can be told from a callback that never ran.
    float lastDelta = -1, lastUnscaled = -1;
    void OnStart() override { StartRoutine(Tick()); }
    void OnFrame() override {
        ++frames;
        lastDelta = Time::deltaTime();
        lastUnscaled = Time::unscaledDeltaTime();
    }
    void OnPhysicsStep() override { ++steps; }
    void OnLateFrame() override { ++lates; }
    Routine Tick() {
        for (;;) {
            ++routineSteps;
            co_await NextFrame();
        }
    }
};

// A game script, a menu that runs while paused and a falling body.
struct PauseWorld {
    Counter* game = nullptr;
    Counter* menu = nullptr;
    PhysicsBody* falling = nullptr;
    // Has to stay below the three pointers: its lambda fills them while t is being constructed,
    // and if they were declared later their nullptr initializers would wipe them again.
    TestWorld t{[this](Scene& s) {
        game = s.CreateEntity("game")->Add<Counter>();
        menu = s.CreateEntity("menu")->Add<Counter>();
        menu->SetRunsWhilePaused(true);
        falling = s.CreateEntity("falling")->Add<PhysicsBody>();
    }};
    World& world = t.world;
    void Step(int frames = 1) { t.Step(frames); }
};

TEST(WorldPause, StopsTheClockPhysicsRoutinesAndScriptsUntilResumed) {
    PauseWorld w;
    w.Step(30);
    const double clock = w.world.time().time;
    const int steps = w.game->steps, frames = w.game->frames, routine = w.game->routineSteps;
    const Vector3 position = w.falling->entity().transform().position();
    ASSERT_GT(steps, 0);

    // Asked for inside a frame, the pause holds from the next one: no frame is half paused.
    w.world.SetPaused(true);
    EXPECT_FALSE(w.world.paused());
    w.Step(20);
    EXPECT_TRUE(w.world.paused());
    EXPECT_DOUBLE_EQ(w.world.time().time, clock);
    EXPECT_EQ(w.game->steps, steps);
    EXPECT_EQ(w.game->frames, frames);
    EXPECT_EQ(w.game->routineSteps, routine);
    EXPECT_EQ(w.falling->entity().transform().position(), position);
    // The menu still has its frames, with the real frame time; the game clock reads 0.
    EXPECT_EQ(w.menu->frames, frames + 20);
    EXPECT_EQ(w.menu->lates, frames + 20);
    EXPECT_FLOAT_EQ(w.menu->lastDelta, 0);
    EXPECT_FLOAT_EQ(w.menu->lastUnscaled, 1.0f / 60.0f);
    EXPECT_EQ(w.menu->routineSteps, routine) << "routines wait on the game clock";

    w.world.SetPaused(false);
    w.Step(1);
    EXPECT_FALSE(w.world.paused());
    EXPECT_NEAR(w.world.time().time, clock + 1.0 / 60.0, 1e-9);
    EXPECT_EQ(w.game->frames, frames + 1);
    EXPECT_EQ(w.game->routineSteps, routine + 1);
    // Physics is checked only after two more frames; the test does not demand a physics step in
    // the first resumed frame.
    w.Step(2);
    EXPECT_GT(w.game->steps, steps);
    EXPECT_NE(w.falling->entity().transform().position(), position);
}

// The same frames with a pause in the middle end in the same state: paused frames are lost
// to nothing.
TEST(WorldPause, APausedRunEndsAsAnUnpausedOne) {
    PauseWorld plain, paused;
    plain.Step(90);
    paused.Step(40);
    // Repeated requests do not add up: after a hundred of them a single SetPaused(false) resumes.
    // The running frames are 40 + 50, equal to the 90 of the plain world, and the 25 between them
    // must leave no trace.
    for (int i = 0; i < 100; ++i) paused.world.SetPaused(true);
    paused.Step(25);
    paused.world.SetPaused(false);
    paused.Step(50);
    EXPECT_DOUBLE_EQ(paused.world.time().time, plain.world.time().time);
    EXPECT_EQ(paused.game->steps, plain.game->steps);
    EXPECT_EQ(paused.game->frames, plain.game->frames);
    EXPECT_EQ(paused.game->routineSteps, plain.game->routineSteps);
    EXPECT_EQ(paused.falling->entity().transform().position(), plain.falling->entity().transform().position());
}

TEST(WorldPause, ASceneLoadEndsThePause) {
    PauseWorld w;
    w.world.SetPaused(true);
    w.Step(2);
    ASSERT_TRUE(w.world.paused());
    w.world.LoadScene(0);
    w.Step(1);
    EXPECT_FALSE(w.world.paused());
    // Read after the load, so the comparison below does not depend on what loading does to the
    // clock.
    const double clock = w.world.time().time;
    w.Step(1);
    EXPECT_GT(w.world.time().time, clock);
}

}  // namespace
