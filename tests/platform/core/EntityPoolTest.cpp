/*
 * Checks that a scene's pool builds copies of a template ahead of time, hands them out as if new
 * and takes them back when destroyed. A rig builds a two-entity template and asks for two kept
 * copies. The tests then instantiate, alter and destroy copies while watching the entity count,
 * which shows whether a copy was reused, built or freed, and global counters of script lifecycle
 * calls, which each test resets first.
 */
#include <gtest/gtest.h>

#include "platform/core/Script.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Kept outside the script, because a copy's own fields are reset on reuse while these totals must
// run across all copies and lives.
struct Life {
    int created = 0;
    int started = 0;
    int destroyed = 0;
};
Life g_life;

// Holds one field of each kind a copy must get right: a reference into its own tree, one out of
// it, a list of references, a number and a string.
struct Spawned : Script {
    Ref<Entity> part;
    Ref<Entity> outside;
    std::vector<Ref<Entity>> parts;
    int value = 7;
    std::string label = "fresh";
    void OnCreate() override { ++g_life.created; }
    void OnStart() override { ++g_life.started; }
    void OnDestroy() override { ++g_life.destroyed; }
    // Shows the fields to the engine by name.
    void Fields(FieldVisitor& v) override {
        v("part", part);
        v("outside", outside);
        v("parts", parts);
        v("value", value);
        v("label", label);
    }
};

// The two pointers come before the world, since its builder assigns them.
struct PoolRig {
    Entity* original = nullptr;
    Entity* outside = nullptr;
    TestWorld t{[this](Scene& s) {
        outside = s.CreateEntity("outside");
        original = s.CreateTemplate("Spawned");
        Entity* part = s.CreateEntity("part", original);
        auto* script = original->Add<Spawned>();
        script->part = part;
        script->outside = outside;
        // The same part is listed twice, so each entry has to be redirected to the copy's own
        // child.
        script->parts = {part, part};
        s.Pool(*original, 2);
    }};
};

TEST(EntityPool, CopiesAreMadeAheadOneAFrameAndReusedResetFromTheOriginal) {
    g_life = {};
    PoolRig rig;
    Scene& scene = rig.t.scene();
    // The three are the outside entity, the template and its part. Each copy adds two, giving 5
    // after one frame and 7 once both exist.
    EXPECT_EQ(scene.entityCount(), 3u) << "nothing is copied inside the scene's build";
    rig.t.Step(1);
    EXPECT_EQ(scene.entityCount(), 5u);
    rig.t.Step(3);
    EXPECT_EQ(scene.entityCount(), 7u) << "two copies of two entities, then no more";
    EXPECT_EQ(g_life.created, 0) << "kept copies have not come to life";
    EXPECT_EQ(scene.Find("Spawned"), nullptr) << "kept copies are outside the hierarchy";

    Entity* first = Instantiate(*rig.original, Vector3(1, 2, 3), Quaternion(1, 0, 0, 0));
    EXPECT_EQ(scene.entityCount(), 7u) << "a kept copy was taken, none built";
    Ref<Entity> firstLife(first);
    auto* script = first->Get<Spawned>();
    EXPECT_EQ(script->part.get(), first->child(0)) << "references into the tree point at the copy's own";
    EXPECT_EQ(script->parts[1].get(), first->child(0));
    EXPECT_EQ(script->outside.get(), rig.outside) << "references out of the tree are kept";
    EXPECT_EQ(first->transform().position(), Vector3(1, 2, 3));
    rig.t.Step(1);
    EXPECT_EQ(g_life.created, 1);
    EXPECT_EQ(g_life.started, 1);

    // Spoils a field of each sort, the child's name and the scale, so that any value left over
    // from this life would show up in the next one.
    script->value = 99;
    script->label = "a label long enough to need the heap";
    script->parts.clear();
    first->child(0)->SetName("renamed");
    first->transform().SetLocalScale(Vector3(0));
    Destroy(first);
    rig.t.Step(1);
    EXPECT_FALSE(firstLife) << "references to a destroyed copy read as empty, though it is kept";
    EXPECT_EQ(g_life.destroyed, 1);
    EXPECT_EQ(scene.entityCount(), 7u);

    // Both kept copies are taken; the one destroyed above comes back as new.
    Entity* a = Instantiate(*rig.original);
    Entity* b = Instantiate(*rig.original);
    EXPECT_EQ(scene.entityCount(), 7u);
    for (Entity* copy : {a, b}) {
        auto* s = copy->Get<Spawned>();
        // Checked before a frame is run: the reset is complete when Instantiate returns.
        EXPECT_EQ(s->value, 7);
        EXPECT_EQ(s->label, "fresh");
        ASSERT_EQ(s->parts.size(), 2u);
        EXPECT_EQ(s->parts[0].get(), copy->child(0));
        EXPECT_EQ(copy->child(0)->name(), "part");
        EXPECT_EQ(copy->transform().localScale(), Vector3(1));
        EXPECT_TRUE(copy->activeInHierarchy());
    }
    rig.t.Step(1);
    EXPECT_EQ(g_life.created, 3) << "a reused copy is created and started again";
    EXPECT_EQ(g_life.started, 3);

    // A third copy at once: the pool builds one and keeps it too once it is destroyed.
    Entity* c = Instantiate(*rig.original);
    // Nothing is left in the pool, so a whole new pair of entities is built at once: 7 + 2 = 9.
    EXPECT_EQ(scene.entityCount(), 9u);
    for (Entity* copy : {a, b, c}) Destroy(copy);
    rig.t.Step(1);
    EXPECT_EQ(g_life.destroyed, 4);
    // The count stays at 9, so the pool now keeps three copies, more than the two first asked for.
    EXPECT_EQ(scene.entityCount(), 9u);
}

TEST(EntityPool, ACopyWhoseTreeChangedIsFreedAndAStaleDelayedDestroyMissesTheReusedOne) {
    g_life = {};
    PoolRig rig;
    Scene& scene = rig.t.scene();
    rig.t.Step(3);
    ASSERT_EQ(scene.entityCount(), 7u);

    Entity* grown = Instantiate(*rig.original);
    scene.CreateEntity("extra", grown);
    Destroy(grown);
    rig.t.Step(1);
    // The extra child made 8 entities; the whole grown tree of three is freed, leaving 5.
    EXPECT_EQ(scene.entityCount(), 5u) << "a copy that no longer has the original's shape goes for good";
    EXPECT_EQ(g_life.destroyed, 1);

    Entity* timed = Instantiate(*rig.original);
    // Two destroys are asked for: the second ends this life at once, while the first stays due
    // half a second later.
    Destroy(timed, 0.5f);
    Destroy(timed);
    rig.t.Step(1);
    Entity* reused = Instantiate(*rig.original);
    // The test means something only if the same entity comes back, because the old timed destroy
    // was aimed at it.
    ASSERT_EQ(reused, timed) << "the last kept copy is taken first";
    Ref<Entity> live(reused);
    rig.t.StepSeconds(1);
    EXPECT_TRUE(live) << "the delayed destroy of the copy's earlier life does not reach it";
}

}  // namespace
