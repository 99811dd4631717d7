#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "PhysicsTestScene.h"

using namespace engine;
using physics_test::ContactLog;
using physics_test::PhysicsTestScene;

namespace {

class TriggerContact : public ::testing::Test {
protected:
    PhysicsTestScene s;
    Entity* zone = s.Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    Entity* probe = s.Box("Probe", {10, 0, 0}, {1, 1, 1});
    ContactLog* zoneLog = zone->Add<ContactLog>();
    ContactLog* probeLog = probe->Add<ContactLog>();

    void MoveProbe(float x) {
        probe->transform().SetPosition({x, 0, 0});
        s.Step(3);
    }
};

TEST_F(TriggerContact, ReportsToBothSidesOncePerOverlap) {
    s.Step(3);
    MoveProbe(1.2f);
    MoveProbe(0.9f);
    EXPECT_EQ(zoneLog->names, std::vector<std::string>{"Probe"});
    EXPECT_EQ(probeLog->names, std::vector<std::string>{"Zone"});

    MoveProbe(3.0f);
    MoveProbe(1.0f);
    EXPECT_EQ(zoneLog->names.size(), 2u);
    EXPECT_EQ(probeLog->names.size(), 2u);
}

TEST_F(TriggerContact, SwitchedOffCollidersNeverReport) {
    probe->Get<BoxCollider>()->SetEnabled(false);
    MoveProbe(0.5f);
    probe->Get<BoxCollider>()->SetEnabled(true);
    probe->SetActive(false);
    s.Step(3);
    zone->Get<BoxCollider>()->SetEnabled(false);
    probe->SetActive(true);
    s.Step(3);
    EXPECT_TRUE(zoneLog->names.empty());
    EXPECT_TRUE(probeLog->names.empty());

    zone->Get<BoxCollider>()->SetEnabled(true);
    s.Step(3);
    EXPECT_EQ(zoneLog->names.size(), 1u);
}

TEST_F(TriggerContact, ReportsAgainAfterBeingSwitchedOffAndOn) {
    MoveProbe(0.5f);
    zone->Get<BoxCollider>()->SetEnabled(false);
    zone->Get<BoxCollider>()->SetEnabled(true);
    s.Step(3);
    EXPECT_EQ(zoneLog->names.size(), 2u);
}

TEST_F(TriggerContact, UsesTheExactBoxNotItsBounds) {
    // Rotated 45°, the zone's bounds reach x = 1.41 but its faces pass the corner region.
    zone->transform().SetRotation(math::Euler(0, 45, 0));
    probe->transform().SetLocalScale({0.2f, 0.2f, 0.2f});
    probe->transform().SetPosition({1.0f, 0, 1.0f});
    s.Step(3);
    EXPECT_TRUE(zoneLog->names.empty());
    MoveProbe(1.3f);
    EXPECT_EQ(zoneLog->names.size(), 1u);
}

TEST_F(TriggerContact, LayerMatrixDecides) {
    probe->SetLayer(9);
    zone->SetLayer(8);
    s.physics.SetLayerCollision(8, 9, false);
    MoveProbe(0.5f);
    EXPECT_TRUE(zoneLog->names.empty());
    s.physics.SetLayerCollision(8, 9, true);
    s.Step(3);
    EXPECT_EQ(zoneLog->names.size(), 1u);
}

// Two cars driven by their transforms (kinematic bodies, as navigation moves them): the saw of
// one meets a detection zone of the other. Neither has a dynamic body, both are triggers.
TEST(TriggerContactBetweenCars, KinematicTriggersMeetAndOwnBodyIsIgnored) {
    PhysicsTestScene s;
    Entity* carA = s.scene().CreateEntity("CarA");
    s.Body(*carA)->SetKinematic(true);
    Entity* saw = s.Box("Saw", {0, 0, 1.5f}, {1, 1, 1}, true, carA);
    s.Box("OwnZone", {0, 0, 0.5f}, {2, 1, 2}, true, carA);
    auto* sawLog = saw->Add<ContactLog>();

    Entity* carB = s.scene().CreateEntity("CarB");
    carB->transform().SetPosition({0, 0, 10});
    s.Body(*carB)->SetKinematic(true);
    Entity* zone = s.Box("Zone", {0, 0, 10}, {2, 1, 2}, true, carB);
    auto* zoneLog = zone->Add<ContactLog>();

    s.Step(3);
    EXPECT_TRUE(sawLog->names.empty());
    for (int i = 0; i < 60; ++i) {
        carA->transform().Translate({0, 0, 0.1f});
        carB->transform().Translate({0, 0, -0.05f});
        s.Step();
    }
    // The saw met the other car's zone (and then that zone met the saw car's own zone too),
    // but never the zone of its own car.
    EXPECT_EQ(sawLog->names, std::vector<std::string>{"Zone"});
    EXPECT_EQ(zoneLog->names, (std::vector<std::string>{"Saw", "OwnZone"}));
}

// Scripts that deactivate and destroy things from inside the delivery.
struct Wrecker : Script {
    void OnTriggerContact(Collider& other) override {
        Destroy(&other.entity());
        entity().SetActive(false);
    }
};

TEST(TriggerContactDelivery, SurvivesScriptsChangingTheWorld) {
    PhysicsTestScene s;
    Entity* zone = s.Box("Zone", {0, 0, 0}, {4, 2, 4}, true);
    zone->Add<Wrecker>();
    std::vector<Ref<ContactLog>> logs;
    for (int i = 0; i < 3; ++i) {
        Entity* e = s.Box("Probe" + std::to_string(i), {-1.0f + static_cast<float>(i), 0, 0}, {0.5f, 0.5f, 0.5f}, true);
        logs.push_back(e->Add<ContactLog>());
    }
    s.Step(3);
    int destroyed = 0;
    for (int i = 0; i < 3; ++i) destroyed += s.scene().Find("Probe" + std::to_string(i)) == nullptr;
    // The zone went inactive at its first contact, before the probes heard of it.
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(zone->activeSelf());
    for (const Ref<ContactLog>& log : logs) {
        if (ContactLog* alive = log.get()) {
            EXPECT_TRUE(alive->names.empty());
        }
    }
    // Back on, it meets the remaining probes anew and wrecks the next one.
    zone->SetActive(true);
    s.Step(3);
    destroyed = 0;
    for (int i = 0; i < 3; ++i) destroyed += s.scene().Find("Probe" + std::to_string(i)) == nullptr;
    EXPECT_EQ(destroyed, 2);
}

}  // namespace
