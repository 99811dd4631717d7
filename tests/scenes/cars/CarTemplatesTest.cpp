/*
 * Builds the real player and bot cars and the health pickup spawner from their templates, then
 * checks the copies' detail counts, health and bookkeeping of lost details. Arena makes the
 * templates and places one live copy of each car in a single scene callback. The car cases set
 * their preferences after that but before the first step, and let time pass before they look at
 * the detection zones.
 */
#include <gtest/gtest.h>

#include "combat/CarUIManager.h"
#include "combat/DetectObject.h"
#include "combat/ParentCalculater.h"
#include "combat/PrefsScope.h"
#include "flow/GameManager.h"
#include "scenes/cars/CarTemplates.h"
#include "scenes/cars/HealthPickupTemplates.h"
#include "support/TestWorld.h"

namespace {

using game::ParentCalculater;
using game::cars::CarTemplates;

struct Arena {
    ParentCalculater* player = nullptr;
    ParentCalculater* bot = nullptr;
    // Must stay below the two pointers. Its constructor runs the callback that fills them, and
    // members are initialised in declaration order, so pointers declared after it would be reset
    // to null.
    testing_support::TestWorld t;
    Arena()
        : t([&](engine::Scene& s) {
              s.CreateEntity("GameManager")->Add<game::GameManager>();
              // Comes before the cars because both templates are built with this one explosion.
              engine::Entity* explosion = CarTemplates::BuildExplosion(s);
              engine::Entity* car = CarTemplates::BuildPlayerCar(s, explosion);
              engine::Entity* botTemplate = CarTemplates::BuildBotCar(s, 0, explosion);
              player = engine::Instantiate(*car, {0, 45, 0}, engine::Quaternion(1, 0, 0, 0))->Get<ParentCalculater>();
              bot = engine::Instantiate(*botTemplate, {8, 45, 0}, engine::Quaternion(1, 0, 0, 0))->Get<ParentCalculater>();
          }) {}
};

TEST(CarTemplates, RealCarsShowTheirFullHealth) {
    Arena a;
    combat_test::PrefsScope prefs{{"Level", 1}, {"BoughtHealth", 0}};
    a.t.Step(2);
    // Details and health are separate figures: the player's 741 details go with 391 health, the
    // bot's 700 with 520. They hold for the preferences set above, and a change to a car's shape
    // has to be carried over here.
    EXPECT_EQ(a.player->_detailCount, 741);
    EXPECT_EQ(a.player->_caruimanager->_healthCount, 391);
    EXPECT_EQ(a.bot->_detailCount, 700);
    EXPECT_EQ(a.bot->_caruimanager->_healthCount, 520);
    EXPECT_EQ(a.player->_positionList.size(), 741u);
    // The body's child index differs between the cars: 1 on the player's, 0 on the bot's.
    EXPECT_EQ(a.player->entity().child(1), a.player->body.get());
    EXPECT_EQ(a.bot->entity().child(0), a.bot->body.get());
    int activeWeapons = 0;
    for (auto& w : a.bot->weapons) activeWeapons += w->activeSelf();
    EXPECT_EQ(activeWeapons, 1);

    // The ten zones list their details one a frame from the first second on.
    a.t.StepSeconds(1.3);
    size_t listed = 0;
    for (engine::Transform* zone : a.bot->detectedParent->transform().children()) {
        const auto& list = zone->entity().Get<game::DetectObject>()->sortedList;
        EXPECT_FALSE(list.empty()) << zone->entity().name();
        listed += list.size();
    }
    EXPECT_GE(listed, 700u);  // zones cover the whole car, corners twice
}

TEST(CarTemplates, LivingCarKeepsEveryDetailInOneList) {
    Arena a;
    combat_test::PrefsScope prefs{{"Level", 1}, {"TipScene", 1}};
    a.t.StepSeconds(1.2);
    // The wait above runs past the first second, from which the zones list their details, because
    // RemoveFunction is handed a zone.
    engine::Entity* front = a.bot->detectedParent->child(0);
    a.bot->RemoveFunction(&a.player->entity(), front, nullptr);
    a.bot->BulletRemove(&a.player->entity(), nullptr);
    a.t.StepSeconds(1.5);
    a.player->BulletRemove(&a.bot->entity(), nullptr);
    for (ParentCalculater* car : {a.player, a.bot}) {
        EXPECT_FALSE(car->_dieForUi);
        // A removed detail moves from one list to the other, so the sum stays at the starting
        // count, 700 for the bot. A detail lost or listed twice would break it.
        EXPECT_EQ(car->_mainList.size() + car->_removedObjectList.size(), size_t(car->_detailCount));
        // The two removed lists run in parallel, an object in one and its position in the other,
        // so they have to grow together.
        EXPECT_EQ(car->_removedObjectList.size(), car->_removedPositionList.size());
        for (auto& d : car->_removedObjectList) EXPECT_EQ(d->parent(), car->removedObjectParent.get());
    }
    EXPECT_EQ(a.bot->_caruimanager->_healthCount, 520 - 20 - 20);  // the player's saw without front armour hits 20
}

TEST(HealthPickupTemplates, SpawnerBringsPickupsIntoPlay) {
    engine::Entity* spawner = nullptr;
    testing_support::TestWorld t([&](engine::Scene& s) {
        engine::Entity* original = game::cars::HealthPickupTemplates::BuildSpawner(s, 4);
        spawner = engine::Instantiate(*original, {0, 45, 0}, engine::Quaternion(1, 0, 0, 0));
    });
    t.StepSeconds(8.2);
    int active = 0;
    for (engine::Transform* child : spawner->transform().children()) {
        active += child->entity().activeSelf();
        // Checked for inactive children too, so a pickup waiting its turn must already have its
        // full set of pixels.
        EXPECT_EQ(child->entity().child(0)->childCount(), game::cars::HealthPickupTemplates::kPixelsPerPickup);
    }
    EXPECT_GE(active, 1);
}

}  // namespace
