/*
 * Checks that SlotLookup returns the index of the first live "Cube." entry with a given number, or
 * -1. The list belongs to the test and is passed to every Find, so the lookup must notice changes
 * it was never told about.
 */
#include <gtest/gtest.h>

#include <vector>

#include "combat/SlotLookup.h"
#include "platform/core/World.h"
#include "support/TestWorld.h"

namespace {

using engine::Entity;
using engine::Ref;

struct Slots {
    testing_support::TestWorld t;
    std::vector<Ref<Entity>> list;
    game::SlotLookup lookup;
    Entity* Add(const char* name) {
        Entity* e = t.scene().CreateEntity(name);
        list.emplace_back(e);
        return e;
    }
};

TEST(SlotLookup, FindsTheFirstSlotOfTheSameNumberOnly) {
    Slots s;
    // "002" must give 3: index 2 has another prefix and index 4 is a later duplicate. "001" must
    // not match "0012".
    for (const char* name : {"Cube.001", "Cube.0012", "Slot.002", "Cube.002", "Cube.002", "Cube."}) s.Add(name);
    EXPECT_EQ(s.lookup.Find(s.list, "001"), 0);
    EXPECT_EQ(s.lookup.Find(s.list, "002"), 3);
    EXPECT_EQ(s.lookup.Find(s.list, ""), 5);
    EXPECT_EQ(s.lookup.Find(s.list, "003"), -1);
}

TEST(SlotLookup, FollowsTheListWhenItChanges) {
    Slots s;
    for (const char* name : {"Cube.000", "Cube.001", "Cube.002"}) s.Add(name);
    ASSERT_EQ(s.lookup.Find(s.list, "002"), 2);
    // Erased through the owner, then changed behind the lookup's back.
    s.list.erase(s.list.begin());
    s.lookup.Erased(0);
    EXPECT_EQ(s.lookup.Find(s.list, "002"), 1);
    // The list is now two entries both named Cube.002, so the answer moves from 1 to 0 without any
    // call to Erased.
    s.list[0] = Ref<Entity>(s.t.scene().CreateEntity("Cube.002"));
    EXPECT_EQ(s.lookup.Find(s.list, "002"), 0);
    s.list.pop_back();
    EXPECT_EQ(s.lookup.Find(s.list, "001"), -1);
    s.Add("Cube.001");
    EXPECT_EQ(s.lookup.Find(s.list, "001"), 1);
}

TEST(SlotLookup, SkipsADestroyedSlot) {
    Slots s;
    Entity* first = s.Add("Cube.004");
    s.Add("Cube.004");
    ASSERT_EQ(s.lookup.Find(s.list, "004"), 0);
    engine::Destroy(first);
    // The destroyed entry keeps its place in the list, so the second one is still at index 1.
    s.t.Step();
    EXPECT_EQ(s.lookup.Find(s.list, "004"), 1);
}

}  // namespace
