/*
 * Pins down the order in which a frame calls scripts, routines and world systems, and when a
 * script is created, activated, started or left out. Small scripts and systems append a name to
 * one global list at each hook, and the tests compare that list with the expected sequence. The
 * fixture clears the list before each of its tests; many clear it again after set-up, so that only
 * the frames of interest remain. Whether a physics step appears depends on time carried over from
 * earlier frames, so the number of frames run beforehand matters.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Script.h"
#include "platform/core/WorldSystem.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

std::vector<std::string> g_calls;

// Logs each hook under its id. An id set after Add comes too late for create and activate, which
// have by then been logged as "r".
struct Recorder : Script {
    std::string id = "r";
    void OnCreate() override { g_calls.push_back(id + ".create"); }
    void OnActivate() override { g_calls.push_back(id + ".activate"); }
    void OnDeactivate() override { g_calls.push_back(id + ".deactivate"); }
    void OnStart() override { g_calls.push_back(id + ".start"); }
    void OnFrame() override { g_calls.push_back(id + ".frame"); }
    void OnPhysicsStep() override { g_calls.push_back(id + ".physics"); }
    void OnLateFrame() override { g_calls.push_back(id + ".late"); }
    void OnDestroy() override { g_calls.push_back(id + ".destroy"); }
};

// Resumes once a frame, for as long as its host lives.
struct Waiter : Script {
    Routine EveryFrame() {
        for (;;) {
            // The wait hands control back to the engine; without it the endless loop would never
            // leave its first resume.
            co_await NextFrame();
            g_calls.push_back("routine");
        }
    }
    void OnStart() override { StartRoutine(EveryFrame()); }
};

// Writes down the frame steps a system sees, under its own name.
struct StepWatch : WorldSystem {
    // Reported by role(), and it is the role that decides the system's place in the frame.
    SystemRole playing;
    std::string name;
    StepWatch(SystemRole role, std::string id) : playing(role), name(std::move(id)) {}
    SystemRole role() const override { return playing; }
    void BeginFrame() override { g_calls.push_back(name + ".begin"); }
    void PhysicsStep(float) override { g_calls.push_back(name + ".step"); }
    void ReadInput(float) override { g_calls.push_back(name + ".input"); }
    void UpdateComponents(float) override { g_calls.push_back(name + ".components"); }
    void Draw() override { g_calls.push_back(name + ".draw"); }
    void GuiPass() override { g_calls.push_back(name + ".gui"); }
    void EndFrame() override { g_calls.push_back(name + ".end"); }
};

// Adds a second script from inside its first frame.
struct Spawner : Script {
    bool spawned = false;
    void OnFrame() override {
        // Without the flag another recorder would be added every frame.
        if (spawned) return;
        spawned = true;
        auto* r = entity().Add<Recorder>();
        r->id = "late";
    }
};

class FrameOrder : public ::testing::Test {
protected:
    // Runs before the test body builds its world, so hooks fired during the scene's build are
    // still recorded.
    void SetUp() override { g_calls.clear(); }
};

TEST_F(FrameOrder, HooksRunInFrameOrder) {
    TestWorld t([](Scene& s) { s.CreateEntity("a")->Add<Recorder>(); });
    // Create and activate run while the scene is built; start waits for the first frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.create", "r.activate"}));
    g_calls.clear();
    // 0.02 s steps: the first 1/60 s frame has no step due yet, the second has one.
    t.Step(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.start", "r.frame", "r.late", "r.physics", "r.frame", "r.late"}));
}

// Engine components update after the scripts' frame; routines resume after them and before
// the late frame, so a camera following in OnLateFrame sees where a routine moved things.
TEST_F(FrameOrder, RoutinesResumeBetweenComponentUpdatesAndTheLateFrame) {
    TestWorld t([](Scene& s) {
        Entity* e = s.CreateEntity("a");
        e->Add<Recorder>();
        e->Add<Waiter>();
    });
    t.world.InstallSystem(std::make_unique<StepWatch>(SystemRole::TestProbe, "sys"));
    t.Step(1);
    // Drops the first frame, which holds the start calls and has no physics step. By the second,
    // 1/30 s has passed and one 0.02 s step is due.
    g_calls.clear();
    t.Step(1);
    // Fixes both orders at once: the scripts' physics hook comes before the systems' step, and
    // input is read after physics but before the scripts' frame hook.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"sys.begin", "r.physics", "sys.step", "sys.input", "r.frame",
                                                 "sys.components", "routine", "r.late", "sys.draw", "sys.gui",
                                                 "sys.end"}));
}

// Each hook walks the systems in World::kSystemOrder, not in the order they happened to be made.
TEST_F(FrameOrder, SystemsRunInTheWorldsOrderWhateverTheirCreation) {
    World world;
    world.SetBuildList({{"Empty", [](Scene&) {}}});
    world.LoadSceneNow(0);
    struct Ui : StepWatch {
        using StepWatch::StepWatch;
    };
    struct Nav : StepWatch {
        using StepWatch::StepWatch;
    };
    struct Keys : StepWatch {
        using StepWatch::StepWatch;
    };
    // Installed in the reverse of the expected order, so a walk in order of creation would fail.
    world.InstallSystem(std::make_unique<Ui>(SystemRole::Ui, "ui"));
    world.InstallSystem(std::make_unique<Nav>(SystemRole::Navigation, "nav"));
    world.InstallSystem(std::make_unique<Keys>(SystemRole::Input, "keys"));
    // A frame of 0.02 s is exactly one physics step long, so a single frame goes through every
    // hook.
    world.RunFrame(0.02f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"keys.begin", "nav.begin", "ui.begin", "keys.step", "nav.step",
                                                 "ui.step", "keys.input", "nav.input", "ui.input",
                                                 "keys.components", "nav.components", "ui.components", "keys.draw",
                                                 "nav.draw", "ui.draw", "keys.gui", "nav.gui", "ui.gui", "keys.end",
                                                 "nav.end", "ui.end"}));
}

// The dying process says why on stderr, where the death test reads it.
void LogErrorsToStderr() {
    Log::AddSink(LogLevel::Error, [](LogLevel, std::string_view m) {
        // A string_view need not end in a zero byte, so the length is passed as the precision,
        // which printf takes as an int.
        std::fprintf(stderr, "%.*s\n", static_cast<int>(m.size()), m.data());
    });
}

// The suite name ends in DeathTest, which makes GoogleTest run it ahead of the other suites.
// EXPECT_DEATH runs its block in a child process, so the added sink and the dying world never
// touch this one.
TEST(FrameOrderDeathTest, ASystemWithoutAPlaceOrWithATakenRoleStopsAtRegistration) {
    struct First : StepWatch {
        using StepWatch::StepWatch;
    };
    struct Second : StepWatch {
        using StepWatch::StepWatch;
    };
    EXPECT_DEATH(
        {
            LogErrorsToStderr();
            World world;
            world.InstallSystem(std::make_unique<First>(static_cast<SystemRole>(-1), "stray"));
        },
        "has no place");
    EXPECT_DEATH(
        {
            LogErrorsToStderr();
            World world;
            world.InstallSystem(std::make_unique<First>(SystemRole::Audio, "one"));
            world.InstallSystem(std::make_unique<Second>(SystemRole::Audio, "two"));
        },
        "is taken");
}

TEST_F(FrameOrder, StartRunsOnceBeforeFirstFrameAlsoWhenActivatedLater) {
    Entity* e = nullptr;
    TestWorld t([&](Scene& s) {
        e = s.CreateEntity("a");
        // Switched off before the script is added, so even create has to wait until the entity
        // becomes active.
        e->SetActive(false);
        e->Add<Recorder>();
    });
    t.Step(3);
    EXPECT_TRUE(g_calls.empty()) << "a script created inactive runs nothing";
    e->SetActive(true);
    t.Step(1);
    // Off and on again between frames runs deactivate and activate, but neither create nor start a
    // second time.
    e->SetActive(false);
    e->SetActive(true);
    t.Step(1);
    // Physics appears once in both frames: they end at about 0.067 s and 0.083 s, each just past a
    // multiple of 0.02 s, 0.06 and 0.08.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.create", "r.activate", "r.start", "r.physics", "r.frame",
                                                 "r.late", "r.deactivate", "r.activate", "r.physics", "r.frame",
                                                 "r.late"}));
}

TEST_F(FrameOrder, OnlyActivationChangesRunHooks) {
    Entity* parent = nullptr;
    Entity* child = nullptr;
    TestWorld t([&](Scene& s) {
        parent = s.CreateEntity("p");
        child = s.CreateEntity("c", parent);
        child->Add<Recorder>();
    });
    g_calls.clear();
    // Already active, so nothing changes and no hook runs.
    child->SetActive(true);
    EXPECT_TRUE(g_calls.empty());
    parent->SetActive(false);
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    // With the parent off, the child stays inactive in the hierarchy whatever its own flag says,
    // so these two calls add nothing to the single deactivate.
    child->SetActive(false);
    child->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.deactivate"}));
}

TEST_F(FrameOrder, ScriptAddedDuringPassRunsFromNextPass) {
    TestWorld t([](Scene& s) { s.CreateEntity("a")->Add<Spawner>(); });
    t.Step(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.create", "r.activate"})) << "created at once, not run yet";
    g_calls.clear();
    t.Step(1);
    // Start comes first even though this frame also has a physics step due.
    EXPECT_EQ(g_calls.front(), "late.start");
}

TEST_F(FrameOrder, DisabledScriptGetsNoHooks) {
    Recorder* r = nullptr;
    TestWorld t([&](Scene& s) { r = s.CreateEntity("a")->Add<Recorder>(); });
    t.Step(1);
    r->SetEnabled(false);
    // Cleared after disabling, so whatever that call itself logs is left out and only the three
    // frames are tested.
    g_calls.clear();
    t.Step(3);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(FrameOrder, FrameTimeIsCappedAndReadsAsStepInsidePhysics) {
    struct StepReader : Script {
        // Starts at -1, a time no step can have, so the final check also proves that the hook ran.
        float seen = -1;
        void OnPhysicsStep() override { seen = Time::deltaTime(); }
    };
    StepReader* r = nullptr;
    TestWorld t([&](Scene& s) { r = s.CreateEntity("a")->Add<StepReader>(); });
    // Asks for a five-second frame: the frame time is cut to a third of a second, while inside a
    // physics step deltaTime reads the fixed 0.02 s.
    t.Step(1, 5.0f);
    EXPECT_FLOAT_EQ(t.world.time().deltaTime, 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(r->seen, 0.02f);
}

}  // namespace
