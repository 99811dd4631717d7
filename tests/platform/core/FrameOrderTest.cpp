#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Script.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

std::vector<std::string> g_calls;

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

// Adds a second script from inside its first frame.
struct Spawner : Script {
    bool spawned = false;
    void OnFrame() override {
        if (spawned) return;
        spawned = true;
        auto* r = entity().Add<Recorder>();
        r->id = "late";
    }
};

class FrameOrder : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
};

TEST_F(FrameOrder, HooksRunInFrameOrder) {
    TestWorld t([](Scene& s) { s.CreateEntity("a")->Add<Recorder>(); });
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.create", "r.activate"}));
    g_calls.clear();
    // 0.02 s steps: the first 1/60 s frame has no step due yet, the second has one.
    t.Step(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.start", "r.frame", "r.late", "r.physics", "r.frame", "r.late"}));
}

TEST_F(FrameOrder, StartRunsOnceBeforeFirstFrameAlsoWhenActivatedLater) {
    Entity* e = nullptr;
    TestWorld t([&](Scene& s) {
        e = s.CreateEntity("a");
        e->SetActive(false);
        e->Add<Recorder>();
    });
    t.Step(3);
    EXPECT_TRUE(g_calls.empty()) << "a script created inactive runs nothing";
    e->SetActive(true);
    t.Step(1);
    e->SetActive(false);
    e->SetActive(true);
    t.Step(1);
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
    child->SetActive(true);
    EXPECT_TRUE(g_calls.empty());
    parent->SetActive(false);
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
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
    EXPECT_EQ(g_calls.front(), "late.start");
}

TEST_F(FrameOrder, DisabledScriptGetsNoHooks) {
    Recorder* r = nullptr;
    TestWorld t([&](Scene& s) { r = s.CreateEntity("a")->Add<Recorder>(); });
    t.Step(1);
    r->SetEnabled(false);
    g_calls.clear();
    t.Step(3);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(FrameOrder, FrameTimeIsCappedAndReadsAsStepInsidePhysics) {
    struct StepReader : Script {
        float seen = -1;
        void OnPhysicsStep() override { seen = Time::deltaTime(); }
    };
    StepReader* r = nullptr;
    TestWorld t([&](Scene& s) { r = s.CreateEntity("a")->Add<StepReader>(); });
    t.Step(1, 5.0f);
    EXPECT_FLOAT_EQ(t.world.time().deltaTime, 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(r->seen, 0.02f);
}

}  // namespace
