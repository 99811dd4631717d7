/*
 * Checks how a car's trigger zones work out which details lie inside them and what a contact does.
 * Zones fill their lists about one second after the start, so tests look at the state before and
 * after that moment. A zone that ends up with no details switches itself off, and contacts are
 * passed on to the car's damage model.
 */
#include <gtest/gtest.h>

#include "combat/SmallCar.h"
#include "platform/core/Log.h"
#include "support/TestWorld.h"

using namespace combat_test;

namespace {

// Puts a further trigger zone beside the car's own one, under the same parent. The link to the
// car's root is set before the world takes its first step.
engine::Entity* AddZone(engine::Scene& s, SmallCar& c, const char* name, engine::Vector3 center, engine::Vector3 size) {
    engine::Entity* zone = s.CreateEntity(name, c.zone->parent());
    auto* box = zone->Add<engine::BoxCollider>();
    box->SetTrigger(true);
    box->SetCenter(center);
    box->SetSize(size);
    zone->Add<game::DetectObject>()->_mainCar = c.root;
    return zone;
}

std::vector<std::string> Names(const game::DetectObject& d) {
    std::vector<std::string> names;
    for (auto& r : d.sortedList) names.push_back(r->name());
    return names;
}

TEST(DetectObject, ListsItsDetailsInNameOrderAfterOneSecond) {
    SmallCar c;
    engine::Entity *left = nullptr, *empty = nullptr;
    testing_support::TestWorld t([&](engine::Scene& s) {
        c = BuildSmallCar(s, "Bot", 6, false);
        c.details->transform().GetChild(5)->SetAsFirstSibling();  // hierarchy order is not name order
        // The box spans x from 1 - 1.75 = -0.75 to 2.75, which takes in the first three details;
        // the car's own zone lists these as well.
        left = AddZone(s, c, "Left", {1, 0, 0}, {3.5f, 1, 1});
        empty = AddZone(s, c, "Empty", {0, 10, 0}, {1, 1, 1});
    });
    t.Step();
    EXPECT_TRUE(left->Get<game::DetectObject>()->sortedList.empty());
    t.StepSeconds(1.0);
    t.Step(3);  // the zones list their details one a frame from the first second on
    EXPECT_EQ(Names(c.detect()), (std::vector<std::string>{"Cube.000", "Cube.001", "Cube.002", "Cube.003", "Cube.004", "Cube.005"}));
    EXPECT_EQ(Names(*left->Get<game::DetectObject>()), (std::vector<std::string>{"Cube.000", "Cube.001", "Cube.002"}));
    // Listed by both; the zone built last names it.
    EXPECT_EQ(c.details->FindChild("Cube.001")->Get<game::Detail>()->outColliderObject.get(), left);
    EXPECT_EQ(c.details->FindChild("Cube.004")->Get<game::Detail>()->outColliderObject.get(), c.zone);
    t.Step();
    EXPECT_FALSE(empty->activeSelf());
    EXPECT_FALSE(empty->Get<engine::BoxCollider>()->enabled());
    // Three zones exist, but the empty one does not count among the parent's colliders.
    EXPECT_EQ(c.car->detectedParent->Get<game::DetectParent>()->colliders.size(), 2u);
}

TEST(DetectObject, BodyIsChildOneOnlyForTheCarNamedCar) {
    for (bool player : {true, false}) {
        SmallCar c;
        testing_support::TestWorld t([&](engine::Scene& s) { c = BuildSmallCar(s, player ? "Car" : "Bot", 2, player); });
        t.Step();
        EXPECT_EQ(c.detect().body.get(), c.body);
    }
}

TEST(DetectObject, ZoneWithoutColliderLogsAndListsNothing) {
    SmallCar c;
    engine::Entity* bare = nullptr;
    testing_support::TestWorld t([&](engine::Scene& s) {
        c = BuildSmallCar(s, "Bot", 2, false);
        bare = s.CreateEntity("Bare", c.zone->parent());
        bare->Add<game::DetectObject>()->_mainCar = c.root;
    });
    // Opened once the world is built, so just the messages logged while stepping are counted.
    engine::LogCapture log;
    t.StepSeconds(1.1);
    EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Error), 1);
    EXPECT_FALSE(bare->activeSelf());
}

TEST(DetectObject, ContactInTheFirstSecondReachesTheDamageModelWithAnEmptyList) {
    SmallCar victim, attacker;
    engine::Entity* effect = nullptr;
    testing_support::TestWorld t([&](engine::Scene& s) {
        game::GameManager* manager = AddGameManager(s);
        effect = s.CreateTemplate("Spark");
        manager->_detectParticle = effect;
        victim = BuildSmallCar(s, "Bot", 10, false);
        attacker = BuildSmallCar(s, "Bot A", 2, false, {0, 0, 10});
    });
    t.Step();
    // A single step has passed, so the zone has listed nothing yet. The contact still closes the
    // hit gate and shows the effect, but there is no detail to knock off.
    victim.detect().Entered(attacker.root, attacker.body);
    EXPECT_FALSE(victim.car->hitGateOpen());
    EXPECT_EQ(victim.attached(), 10);
    const int children = victim.body->childCount();
    EXPECT_EQ(victim.body->transform().GetChild(children - 1)->entity().name(), "Spark");
    // The effect hangs on the body as its last child and is gone again before a second is over.
    t.StepSeconds(0.85);
    EXPECT_EQ(victim.body->childCount(), children - 1);
}

}  // namespace
