/*
 * Checks how entities are destroyed, copied, reparented and ordered, and how the random and angle
 * helpers treat their edge cases. The entity tests build a scene in the lambda given to TestWorld,
 * keep raw pointers from it, then act on the entities and step the world where frames matter.
 * Holder and CountsDestroy are small scripts that make reference copying and destruction visible.
 * The random and math tests need no world.
 */
#include <gtest/gtest.h>

#include "platform/core/Script.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Holds each sort of member that a copy must treat differently: references into the copied tree,
// one out of it, a list mixing both, and a plain number.
struct Holder : Script {
    Ref<Entity> self;
    Ref<Entity> outside;
    Ref<Holder> sibling;
    std::vector<Ref<Entity>> parts;
    int value = 0;
    void Fields(FieldVisitor& v) override {
        v("self", self);
        v("outside", outside);
        v("sibling", sibling);
        v("parts", parts);
        v("value", value);
    }
};

// Shared by the whole process, so a test that reads it must reset it first.
int g_destroyed = 0;
struct CountsDestroy : Script {
    void OnDestroy() override { ++g_destroyed; }
};

TEST(ObjectLifetime, RefEmptyAfterDeferredAndDelayedDestroy) {
    g_destroyed = 0;
    Entity* a = nullptr;
    Entity* b = nullptr;
    TestWorld t([&](Scene& s) {
        a = s.CreateEntity("a");
        s.CreateEntity("child", a)->Add<CountsDestroy>();
        b = s.CreateEntity("b");
    });
    // Taken before anything is destroyed: a and b dangle afterwards, while a Ref can still be
    // tested and turns false.
    Ref<Entity> ra(a), rb(b);
    Ref<CountsDestroy> rc(a->child(0)->Get<CountsDestroy>());
    Destroy(a);
    EXPECT_TRUE(ra) << "destroy is deferred to the end of the frame";
    t.Step(1);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rc) << "children and their scripts go with the parent";
    EXPECT_EQ(g_destroyed, 1);

    Destroy(b, 0.5f);
    // 0.45 s falls short of the 0.5 s delay; another 0.1 s passes it.
    t.StepSeconds(0.45);
    EXPECT_TRUE(rb);
    t.StepSeconds(0.1);
    EXPECT_FALSE(rb);
    EXPECT_EQ(t.scene().entityCount(), 0u);
}

TEST(ObjectLifetime, InstantiateRemapsInTreeReferencesAndKeepsOutsideOnes) {
    Entity* tmpl = nullptr;
    Entity* outside = nullptr;
    TestWorld t([&](Scene& s) {
        outside = s.CreateEntity("outside");
        tmpl = s.CreateTemplate("Car");
        Entity* body = s.CreateEntity("body", tmpl);
        Entity* wheel = s.CreateEntity("wheel", body);
        auto* h = body->Add<Holder>();
        auto* h2 = wheel->Add<Holder>();
        h->self = body;
        h->outside = outside;
        h->sibling = h2;
        h->parts = {Ref<Entity>(wheel), Ref<Entity>(outside)};
        h->value = 7;
    });
    EXPECT_FALSE(tmpl->activeInHierarchy());
    EXPECT_EQ(tmpl->child(0)->Get<Holder>()->created(), false) << "templates run nothing";

    // The quaternion is given w first, so this one means no rotation. The wheel has no offset of
    // its own, so its world position below equals the position passed here.
    Entity* copy = t.scene().Instantiate(*tmpl, Vector3(5, 0, 0), Quaternion(1, 0, 0, 0));
    ASSERT_TRUE(copy->activeInHierarchy());
    Entity* body = copy->child(0);
    Entity* wheel = body->child(0);
    auto* h = body->Get<Holder>();
    EXPECT_TRUE(h->created());
    EXPECT_EQ(h->self.get(), body);
    EXPECT_EQ(h->outside.get(), outside);
    EXPECT_EQ(h->sibling.get(), wheel->Get<Holder>());
    ASSERT_EQ(h->parts.size(), 2u);
    EXPECT_EQ(h->parts[0].get(), wheel);
    EXPECT_EQ(h->parts[1].get(), outside);
    EXPECT_EQ(h->value, 7);
    EXPECT_EQ(wheel->transform().position(), Vector3(5, 0, 0));
    EXPECT_EQ(tmpl->child(0)->Get<Holder>()->self.get(), tmpl->child(0)) << "the template is untouched";
}

TEST(ObjectLifetime, KeepWorldReparentingAndLazyWorldMatrices) {
    Entity* car = nullptr;
    Entity* detail = nullptr;
    Entity* pile = nullptr;
    TestWorld t([&](Scene& s) {
        car = s.CreateEntity("car");
        detail = s.CreateEntity("Cube.000", car);
        pile = s.CreateEntity("pile");
    });
    car->transform().SetPositionAndRotation(Vector3(10, 0, 0), math::Euler(0, 90, 0));
    car->transform().SetLocalScale(Vector3(2));
    detail->transform().SetLocalPosition(Vector3(0, 0, 1));
    // The child's local (0, 0, 1) is scaled by 2 to (0, 0, 2), turned to (2, 0, 0) and moved by
    // (10, 0, 0), which gives x = 12.
    Vector3 world = detail->transform().position();
    EXPECT_NEAR(world.x, 12.0f, 1e-4f) << "forward of a car turned 90 degrees is +x";
    EXPECT_NEAR(world.z, 0.0f, 1e-4f);

    uint64_t stamp = detail->transform().worldStamp();
    EXPECT_EQ(detail->transform().worldStamp(), stamp) << "no change, no recomputation";
    car->transform().Translate(Vector3(0, 0, 3));
    EXPECT_NE(detail->transform().worldStamp(), stamp) << "a parent's move reaches the child lazily";

    Vector3 before = detail->transform().position();
    // Passing true keeps the world pose, so the scale of 2 once inherited from the car has to move
    // into the local scale. Moving the car afterwards must no longer matter.
    detail->SetParent(pile, true);
    EXPECT_NEAR(glm::distance(detail->transform().position(), before), 0.0f, 1e-4f);
    EXPECT_NEAR(detail->transform().localScale().x, 2.0f, 1e-4f);
    car->transform().Translate(Vector3(5, 0, 0));
    EXPECT_NEAR(glm::distance(detail->transform().position(), before), 0.0f, 1e-4f);

    // Passing false keeps the local pose instead. The pile sits at the origin, so the local
    // position there was equal to the old world position.
    detail->SetParent(car, false);
    EXPECT_EQ(detail->transform().localPosition(), before - Vector3(0, 0, 0)) << "local pose kept";
    EXPECT_EQ(car->childCount(), 1);
    EXPECT_EQ(pile->childCount(), 0);
}

TEST(ObjectLifetime, SiblingOrderAndFind) {
    Entity* root = nullptr;
    TestWorld t([&](Scene& s) {
        root = s.CreateEntity("root");
        for (const char* n : {"a", "b", "c"}) s.CreateEntity(n, root);
    });
    // Moving the last child to the front turns a, b, c into c, a, b, so b is then child 2.
    root->child(2)->transform().SetSiblingIndex(0);
    EXPECT_EQ(root->child(0)->name(), "c");
    EXPECT_EQ(root->child(1)->transform().GetSiblingIndex(), 1);
    EXPECT_EQ(root->child(5), nullptr);
    EXPECT_EQ(t.scene().Find("b"), root->child(2));
    root->child(2)->SetActive(false);
    EXPECT_EQ(t.scene().Find("b"), nullptr) << "Find sees active entities only";
}

TEST(RandomRanges, IntExcludesMaxFloatIncludesBothAndSeedRepeats) {
    RandomGenerator g(42);
    int seenMin = 0, seenMax = 0;
    for (int i = 0; i < 20000; ++i) {
        int v = g.Range(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7);
        seenMin += v == 3;
        seenMax += v == 6;
        float f = g.Range(-1.0f, 2.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 2.0f);
    }
    EXPECT_GT(seenMin, 0);
    EXPECT_GT(seenMax, 0);
    // An empty or reversed range returns its first argument.
    EXPECT_EQ(g.Range(5, 5), 5);
    EXPECT_EQ(g.Range(5, 2), 5);
    RandomGenerator a(7), b(7);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.NextU32(), b.NextU32());
    // The width of this range is 4294967295, more than a signed 32-bit int can hold, and the
    // maximum must still be excluded.
    EXPECT_EQ(g.Range(INT32_MIN, INT32_MAX) < INT32_MAX, true);
}

TEST(MathHelpers, EulerRoundTripAndLookRotation) {
    // The angles lie in 0 to 360 because that is the form they come back in: 350 must not return
    // as -10.
    for (Vector3 e : {Vector3(10, 20, 30), Vector3(0, 270, 0), Vector3(350, 45, 5)}) {
        Vector3 back = math::EulerAngles(math::Euler(e));
        EXPECT_NEAR(back.x, e.x, 1e-2f);
        EXPECT_NEAR(back.y, e.y, 1e-2f);
        EXPECT_NEAR(back.z, e.z, 1e-2f);
    }
    Quaternion q = math::LookRotation(Vector3(1, 0, 0));
    Vector3 f = q * math::kForward;
    EXPECT_NEAR(f.x, 1.0f, 1e-5f);
    EXPECT_EQ(math::LookRotation(Vector3(0)), Quaternion(1, 0, 0, 0)) << "zero direction, no NaN";
    EXPECT_NEAR(math::DeltaAngle(350, 10), 20.0f, 1e-4f);
}

}  // namespace
