/*
 * Covers health pickups, which give a damaged car its lost details back, and the spawner that
 * activates them. A pickup in reach of its car spends one pixel per frame, each for one
 * knocked-off detail, and disappears when the pixels run out. The Pickup fixture builds car,
 * spawner and pickup and then shoots details off the car, so the hand-back starts with the test's
 * own first step.
 */
#include <gtest/gtest.h>

#include "combat/HealthPoint.h"
#include "combat/ParentOfHealthObjects.h"
#include "combat/SmallCar.h"
#include "support/TestWorld.h"

using namespace combat_test;

namespace {

struct Pickup {
    SmallCar car;
    engine::Entity* spawner = nullptr;
    engine::Entity* pickup = nullptr;
    game::HealthPoint* point = nullptr;
    engine::Entity* pixels = nullptr;
    testing_support::TestWorld t;

    Pickup(int pixelCount, int knockedOff, float distance)
        : t([&](engine::Scene& s) {
              AddGameManager(s);
              car = BuildSmallCar(s, "Bot", 40, false);
              spawner = s.CreateEntity("Spawner");
              spawner->Add<game::ParentOfHealthObjects>()->activeCount = 5;  // schedules nothing
              pickup = s.CreateEntity("Pickup", spawner);
              pickup->transform().SetPosition({distance, 0, 0});
              pixels = s.CreateEntity("Pixels", pickup);
              for (int i = 0; i < pixelCount; ++i) s.CreateEntity("Pixel", pixels)->Add<engine::MeshRenderer>();
              // Has to be created after the pixels: the test reads the visual as the pickup's
              // child number 1.
              s.CreateEntity("Visual", pickup);
              point = pickup->Add<game::HealthPoint>();
              point->pixelParent = pixels;
              point->target = car.body;
              point->_parentCalculater = car.car;
          }) {
        t.Step();
        // Keeps the car alive even when both bullets leave it with no details at all.
        car.car->_minCount = -1000;
        // Bullets take 20 at a time, so a count that is not a multiple of 20 is rounded up.
        for (int n = 0; n < knockedOff; n += 20) car.car->BulletRemove(car.root, nullptr);
    }
};

TEST(HealthPoint, HandsOneDetailPerFrameThenDisappears) {
    Pickup p(10, 40, 3.9f);
    EXPECT_EQ(p.car.attached(), 0);
    p.t.Step();
    EXPECT_EQ(p.car.attached(), 1);
    // The delay grows by a hundredth with each detail handed over, so details released in
    // successive frames also set off one after the other.
    EXPECT_FLOAT_EQ(p.point->k, 0.01f);
    p.t.Step(9);
    EXPECT_EQ(p.car.attached(), 10);
    EXPECT_EQ(p.car.car->_removedObjectList.size() + p.car.attached(), 40u);
    EXPECT_EQ(p.car.car->_mainList.back()->parent(), p.car.details);
    // The eleventh frame finds no pixel left and hides the visual; the pickup itself goes later.
    p.t.Step();
    EXPECT_FALSE(p.pickup->child(1)->activeSelf());
    // A Ref turns empty when its entity is destroyed, whereas the plain pointer could not be
    // tested after that.
    engine::Ref<engine::Entity> gone = p.pickup;
    p.t.StepSeconds(1.25);
    EXPECT_FALSE(gone);
    EXPECT_EQ(p.spawner->Get<game::ParentOfHealthObjects>()->activeCount, 4);
}

TEST(HealthPoint, TakesNothingWithoutLossesOrWhileDying) {
    for (bool dying : {false, true}) {
        // The dying car does have 20 lost details, so its die flag alone holds the hand-back off;
        // the other car simply has nothing to get back.
        Pickup p(5, dying ? 20 : 0, 1);
        p.car.car->die = dying;
        p.t.Step(3);
        EXPECT_EQ(p.pixels->childCount(), 5);
    }
}

TEST(HealthPoint, LeavingReachResetsTheDelay) {
    Pickup p(5, 20, 1);
    p.t.Step(2);
    EXPECT_FLOAT_EQ(p.point->k, 0.02f);
    p.pickup->transform().SetPosition({10, 0, 0});
    p.t.Step();
    EXPECT_EQ(p.point->k, 0);
    p.pickup->transform().SetPosition({1, 0, 0});
    p.t.Step();
    EXPECT_FLOAT_EQ(p.point->k, 0.01f);
}

TEST(ParentOfHealthObjects, SchedulesThreeActivationsEightSecondsAhead) {
    engine::Entity* spawner = nullptr;
    std::vector<engine::Entity*> pickups;
    testing_support::TestWorld t([&](engine::Scene& s) {
        spawner = s.CreateEntity("Spawner");
        spawner->Add<game::ParentOfHealthObjects>();
        for (int i = 0; i < 6; ++i) {
            pickups.push_back(s.CreateEntity("Pickup", spawner));
            pickups.back()->SetActive(false);
        }
    });
    auto* counter = spawner->Get<game::ParentOfHealthObjects>();
    for (int frame = 1; frame <= 4; ++frame) {
        t.Step();
        // One activation is scheduled per frame up to three, so the counter reads 1, 2, 3, 3. It
        // counts what is scheduled, long before a pickup is active.
        EXPECT_EQ(counter->activeCount, std::min(frame, 3));
    }
    auto active = [&] {
        int n = 0;
        for (auto* e : pickups) n += e->activeSelf();
        return n;
    };
    t.StepSeconds(7.9);
    EXPECT_EQ(active(), 0);
    t.StepSeconds(0.2);
    EXPECT_GE(active(), 1);
    EXPECT_LE(active(), 3);
}

TEST(ParentOfHealthObjects, ActivationWithNoPickupLeftIsSkipped) {
    engine::Entity* spawner = nullptr;
    testing_support::TestWorld t([&](engine::Scene& s) {
        spawner = s.CreateEntity("Spawner");
        spawner->Add<game::ParentOfHealthObjects>();
    });
    // Long enough for all three activations to fall due with no child to pick from; the counter
    // stays as it was.
    t.StepSeconds(9);
    EXPECT_EQ(spawner->Get<game::ParentOfHealthObjects>()->activeCount, 3);
}

}  // namespace
