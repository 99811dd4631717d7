/*
 * Runs the arena scene with a fixed seed and checks the match from set-up to its end. One test
 * inspects how the seven cars are wired before and just after Play begins, one lets the bots' saws
 * work for forty seconds and balances the detail lists, and one shortens the clock to reach the
 * final panel. All of them read the cars through the GameManager's PlayerS, and the waits start
 * from the countdown because the cars do not fight before Play.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "combat/CarUIManager.h"
#include "combat/ParentCalculater.h"
#include "combat/TimerText.h"
#include "cosmetics/CameraFollow.h"
#include "flow/FlowWorld.h"
#include "flow/GameManager.h"
#include "flow/PanelManager.h"
#include "movement/BothMovingV2.h"
#include "movement/MovraStandardInput.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/CarController.h"
#include "scenes/BuildList.h"
#include "weapons/LaserGun.h"
#include "weapons/Shooting.h"
#include "weapons/Weapon.h"

namespace {

using game::GameManager;
using game::GameState;
using game::ParentCalculater;

constexpr int kArena = 2;
// The home panel's countdown: Play starts after about three seconds.
constexpr double kCountdown = 3.2;

// Seed 7 fixes the match. One frame runs after the scene starts, so a test first sees the cars
// while the countdown is still going.
struct ArenaMatch : flow_test::FlowWorld {
    ArenaMatch() : FlowWorld(game::BuildList(), 7) {
        Start(kArena);
        Step();
    }
    GameManager& manager() { return *GameManager::Instance(); }
    // The list is rebuilt on each call in PlayerS order; the pointers are borrowed from the car
    // entities and last only as long as the scene.
    std::vector<ParentCalculater*> cars() {
        std::vector<ParentCalculater*> out;
        for (const auto& root : manager().PlayerS) out.push_back(root->Get<ParentCalculater>());
        return out;
    }
    // Only the bots' saws remain: guns, lasers and the player's saw are switched off.
    void SawsOfBotsOnly() {
        for (ParentCalculater* car : cars()) {
            std::vector<game::Shooting*> guns;
            std::vector<game::LaserGun*> lasers;
            car->entity().GetAllInChildren(guns, true);
            car->entity().GetAllInChildren(lasers, true);
            // The weapons are disabled and not removed, so the cars keep their structure and only
            // the source of damage changes.
            for (auto* gun : guns) gun->SetEnabled(false);
            for (auto* laser : lasers) laser->SetEnabled(false);
            if (car->mainPlayer) car->_saw->Get<game::Weapon>()->SetEnabled(false);
        }
    }
};

TEST(ArenaMatchTest, SevenCarsStandInTheStandingsWiredToDrive) {
    ArenaMatch w;
    const std::vector<ParentCalculater*> cars = w.cars();
    ASSERT_EQ(cars.size(), 7u);
    std::set<std::string> names;
    std::set<int> layers;
    int players = 0;
    engine::Entity* camera = w.scene().FindWithTag("MainCamera");
    for (ParentCalculater* car : cars) {
        names.insert(car->thisname);
        layers.insert(car->entity().layer());
        players += car->mainPlayer;
        // The stored count, the children of _mainParent and the attached count must agree at the
        // start; later checks use _detailCount as the fixed total.
        EXPECT_EQ(car->_detailCount, car->_mainParent->childCount()) << car->thisname;
        EXPECT_EQ(car->attachedCount(), car->_detailCount) << car->thisname;
        EXPECT_GE(car->_detailCount, car->mainPlayer ? 741 : 690) << car->thisname;
        EXPECT_EQ(car->_caruimanager->_mainCamera.get(), camera);
        EXPECT_NE(car->_saw->Get<game::Weapon>(), nullptr);
    }
    EXPECT_EQ(names.size(), 7u);
    EXPECT_TRUE(names.count("You"));
    EXPECT_EQ(layers.size(), 7u) << "each car on its own layer, so its guns can aim past itself";
    EXPECT_EQ(players, 1);

    ParentCalculater& player = *cars.front();
    ASSERT_TRUE(player.mainPlayer);
    auto* input = player.entity().Get<game::MovraStandardInput>();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->body.get(), player.body.get());
    ASSERT_TRUE(input->carController);
    EXPECT_EQ(&input->carController->entity(), player.body.get());
    EXPECT_TRUE(input->carController->carBody);
    EXPECT_TRUE(input->circle && input->circle2 && input->target && input->_buttonEvent);
    EXPECT_TRUE(player._saw->Get<game::Weapon>()->mainCarsSaw);
    ASSERT_NE(camera->Get<game::CameraFollow>(), nullptr);
    EXPECT_EQ(camera->Get<game::CameraFollow>()->target.get(), player.body.get());

    w.StepSeconds(kCountdown + 0.5);
    ASSERT_TRUE(w.manager().CheckState(GameState::Play));
    // Index 0 is the player, driven by input and checked above, so the bots start at 1.
    for (size_t i = 1; i < cars.size(); ++i) {
        engine::Entity& body = *cars[i]->body;
        auto* movement = body.Get<game::BothMovingV2>();
        ASSERT_NE(movement, nullptr) << cars[i]->thisname;
        EXPECT_EQ(movement->_thisParent.get(), &cars[i]->entity());
        // Six is the seven cars less the bot itself.
        EXPECT_EQ(movement->_players.size(), 6u);
        EXPECT_FALSE(movement->_waypointList.empty());
        EXPECT_TRUE(body.Get<engine::NavAgent>()->isOnNavMesh()) << cars[i]->thisname;
        EXPECT_TRUE(movement->roaming() || movement->_mainTarget) << cars[i]->thisname;
    }
}

TEST(ArenaMatchTest, BotsRoamAndTheirSawsKnockDetailsOffKeepingEveryDetailInOneList) {
    ArenaMatch w;
    w.SawsOfBotsOnly();
    std::vector<engine::Vector3> starts;
    // starts[i] is later compared with cars[i], so this relies on PlayerS keeping its order
    // throughout the stretch.
    for (ParentCalculater* car : w.cars()) starts.push_back(car->body->transform().position());
    w.StepSeconds(kCountdown + 40);

    const std::vector<ParentCalculater*> cars = w.cars();
    size_t knockedOff = 0;
    int moved = 0;
    for (size_t i = 0; i < cars.size(); ++i) {
        ParentCalculater& car = *cars[i];
        // Movement is judged before dead cars are skipped, so a bot that roamed more than 5 units
        // and then died still counts.
        if (!car.mainPlayer && glm::distance(car.body->transform().position(), starts[i]) > 5) ++moved;
        if (car._dieForUi) continue;
        knockedOff += car._removedObjectList.size();
        // A detail is in exactly one of the two lists: a car of 700 with 30 knocked off must have
        // 670 left in _mainList. A detail lost from both or held in both breaks the sum.
        EXPECT_EQ(car._mainList.size() + car._removedObjectList.size(), static_cast<size_t>(car._detailCount))
            << car.thisname;
        EXPECT_EQ(car._removedObjectList.size(), car._removedPositionList.size()) << car.thisname;
        for (const auto& d : car._removedObjectList) {
            ASSERT_TRUE(d);
            EXPECT_EQ(d->parent(), car.removedObjectParent.get()) << car.thisname;
        }
    }
    EXPECT_GE(moved, 4) << "the bots roam the arena";
    EXPECT_GT(knockedOff, 0u) << "a bot's saw knocked details off another car";
}

TEST(ArenaMatchTest, TheMatchClockEndsTheMatchWithTheLevelCompletePanel) {
    ArenaMatch w;
    std::vector<game::TimerText*> clocks;
    w.manager().panelManager->hudPanel->GetAllInChildren(clocks, true);
    ASSERT_EQ(clocks.size(), 1u);
    clocks.front()->totalTime = 5;
    // 3.2 + 1 + 5 + 2 = 11.2 s: the countdown, a second of slack, the shortened clock, and time
    // for the panel to change.
    w.StepSeconds(kCountdown + 1 + 5 + 2);
    EXPECT_TRUE(w.manager().CheckState(GameState::Pause));
    EXPECT_TRUE(w.manager().panelManager->levelCompletePanel->activeSelf());
    EXPECT_FALSE(w.manager().panelManager->hudPanel->activeSelf());
}

}  // namespace
