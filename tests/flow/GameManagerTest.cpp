/*
 * Checks what GameManager does when its scene is created and in the frames after that. Tests that
 * depend on saved progress write the keys first; Start then builds the scene and wakes the
 * manager, and a step completes what is put off, such as destruction, reloads and panel switches.
 * RigWorld serves the tests that take the rig as it is, while two tests build it themselves to
 * change it before activation.
 */
#include "flow/GameManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "flow/GameManagerRig.h"
#include "flow/FlowWorld.h"
#include "flow/PrefsKeys.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/services/Prefs.h"
#include "platform/ui/Text.h"

namespace {

using flow_test::GameManagerRig;
using game::GameManager;
using game::GameState;

// A world whose build list is one scene of the given name holding the rig. Saved keys are
// written between construction and Start().
struct RigWorld : flow_test::FlowWorld {
    GameManagerRig rig;

    // The base class is constructed before rig, which is sound only because the lambda runs in
    // Start and not during construction.
    explicit RigWorld(const std::string& sceneName = "Arena")
        : FlowWorld([this](engine::Scene& s) { rig.Build(s); }, sceneName) {}
};

TEST(GameManagerTest, CreationSetsFrameRateSingleTouchAndCollectsTheManagers) {
    RigWorld w;
    w.Start();
    GameManager* manager = GameManager::Instance();
    // Stops here if the manager is missing or another one, because the checks below go through the
    // pointer.
    ASSERT_EQ(manager, w.rig.manager);
    EXPECT_EQ(w.world.targetFrameRate, 60);
    EXPECT_FALSE(w.world.multiTouchEnabled);
    EXPECT_TRUE(manager->CheckState(GameState::Start));
    EXPECT_EQ(manager->_playersDieCount, 0);
    EXPECT_TRUE(manager->panelManager);
    EXPECT_TRUE(manager->levelManager);
    EXPECT_TRUE(manager->coinManager);
    EXPECT_TRUE(manager->tapticManager);
    EXPECT_TRUE(manager->fileManager);
}

TEST(GameManagerTest, ASecondGameManagerDestroysItsOwnEntityAndTheFirstStaysInCharge) {
    RigWorld w;
    w.Start();
    // Moved away from 60 so that the check below can tell whether the duplicate sets the rate
    // again.
    w.world.targetFrameRate = 30;
    engine::Entity* second = w.world.scene().CreateEntity("SecondManager");
    second->Add<GameManager>();
    // Taken while the entity is still alive: the reference turns false once it is destroyed, when
    // the raw pointer may no longer be used.
    engine::Ref<engine::Entity> secondRef(second);
    EXPECT_EQ(w.world.targetFrameRate, 60) << "a duplicate sets the frame rate too";
    w.Step();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(GameManager::Instance(), w.rig.manager);
}

TEST(GameManagerTest, SetStateStoresEveryStateButReplay) {
    RigWorld w;
    w.Start();
    GameManager* manager = GameManager::Instance();
    for (GameState state : {GameState::Play, GameState::Pause, GameState::GameOver, GameState::Completed}) {
        manager->SetState(state);
        EXPECT_TRUE(manager->CheckState(state));
    }
    // The loop ended on Completed, so Pause is stored again before its number is checked.
    // Reordering the enum would fail here.
    manager->SetState(GameState::Pause);
    EXPECT_EQ(static_cast<int>(manager->gameState), 5);
}

TEST(GameManagerTest, ReplayReloadsTheSceneWithAFreshGameManager) {
    RigWorld w;
    w.Start();
    GameManager* first = GameManager::Instance();
    engine::Ref<GameManager> firstRef(first);
    // Pause and the count of 4 both differ from the starting values, so the checks after the
    // reload can tell a fresh manager from this one.
    first->SetState(GameState::Pause);
    first->_playersDieCount = 4;
    int loads = w.world.sceneLoadCount();

    first->SetState(GameState::Replay);
    EXPECT_TRUE(first->CheckState(GameState::Pause)) << "Replay is a request, never stored";
    EXPECT_EQ(w.world.sceneLoadCount(), loads) << "the load happens at the end of the frame";

    w.Step();
    EXPECT_EQ(w.world.sceneLoadCount(), loads + 1);
    EXPECT_FALSE(firstRef);
    GameManager* fresh = GameManager::Instance();
    ASSERT_NE(fresh, nullptr);
    // The reload ran Build a second time, which put the new manager into the rig.
    EXPECT_EQ(fresh, w.rig.manager);
    EXPECT_TRUE(fresh->CheckState(GameState::Start));
    EXPECT_EQ(fresh->_playersDieCount, 0);
    EXPECT_EQ(w.world.scene().name(), "Arena");
}

struct RoadCase {
    const char* scene;
    int tipScene;
    // Empty means that the key is not written at all, which is tested apart from a saved 0.
    std::optional<int> unlimitedLevel;
    bool road0, road1, road2;
    bool removePosGone;
};

class GameManagerRoadTest : public ::testing::TestWithParam<RoadCase> {};

TEST_P(GameManagerRoadTest, ChoosesTheArenaLayoutFromTheSavedProgress) {
    const RoadCase& c = GetParam();
    RigWorld w(c.scene);
    engine::Prefs::SetInt(game::keys::TipScene, c.tipScene);
    if (c.unlimitedLevel) engine::Prefs::SetInt(game::keys::UnLimitedLevel, *c.unlimitedLevel);
    w.Start();
    // Taken after Start, when the rig's pointers are set, and before the step that completes the
    // destruction.
    engine::Ref<engine::Entity> removed0(w.rig.removed[0]);
    engine::Ref<engine::Entity> removed1(w.rig.removed[1]);
    w.Step();
    EXPECT_EQ(w.rig.roads[0]->activeSelf(), c.road0);
    EXPECT_EQ(w.rig.roads[1]->activeSelf(), c.road1);
    EXPECT_EQ(w.rig.roads[2]->activeSelf(), c.road2);
    EXPECT_EQ(!removed0 && !removed1, c.removePosGone);
}

// Once TipScene is set, a missing or 0 level picks road 1 and level 1 picks road 0. The other
// levels tried, 2, 99 and -5, pick road 2 and also remove the removePos entities. A TipScene of 7
// works just like 1.
INSTANTIATE_TEST_SUITE_P(
    Roads, GameManagerRoadTest,
    ::testing::Values(
        RoadCase{"Arena", 1, std::nullopt, false, true, false, false},
        RoadCase{"Arena", 1, 0, false, true, false, false},
        RoadCase{"Arena", 1, 1, true, false, false, false},
        RoadCase{"Arena", 1, 2, false, false, true, true},
        RoadCase{"Arena", 1, 99, false, false, true, true},
        RoadCase{"Arena", 1, -5, false, false, true, true},
        RoadCase{"Arena", 7, 1, true, false, false, false},
        // Before the tutorial is finished, and in the tutorial scene, the roads stay as placed.
        RoadCase{"Arena", 0, 2, true, true, true, false},
        RoadCase{"TipScene", 1, 2, true, true, true, false},
        RoadCase{"TipScene", 0, 1, true, true, true, false}));

TEST(GameManagerTest, TooFewRoadsLeaveTheLayoutAsPlacedWithOneWarning) {
    GameManagerRig rig;
    // Drops the third road before the manager wakes. The saved level 2 asks for exactly that road,
    // so the choice cannot be carried out.
    flow_test::FlowWorld world(
        [&](engine::Scene& s) { rig.Build(s, [](GameManagerRig& r) { r.manager->roads.resize(2); }); });
    engine::Prefs::SetInt(game::keys::TipScene, 1);
    engine::Prefs::SetInt(game::keys::UnLimitedLevel, 2);
    // Opened before Start so that a warning logged while the scene is created is counted.
    engine::LogCapture log;
    world.Start();
    world.Step();
    EXPECT_TRUE(rig.roads[0]->activeSelf());
    EXPECT_TRUE(rig.roads[1]->activeSelf());
    int warnings = 0;
    // Adds 1 for each entry that is exactly a warning, so other levels do not count.
    for (const engine::LogEntry& e : log.Entries()) warnings += e.level == engine::LogLevel::Warning;
    EXPECT_EQ(warnings, 1);
}

struct LevelUpCase {
    int saved;
    bool pending;
};

class GameManagerLevelUpTest : public ::testing::TestWithParam<LevelUpCase> {};

TEST_P(GameManagerLevelUpTest, APendingLevelUpSwapsHomeForHudOnTheNextFrame) {
    const LevelUpCase& c = GetParam();
    RigWorld w;
    engine::Prefs::SetInt(game::keys::LevelUp, c.saved);
    w.Start();
    GameManager* manager = GameManager::Instance();
    // Only 1 counts as pending, and it is set back to 0 during creation, before any frame, so that
    // a later scene does not repeat the swap. Values such as 2 and -1 stay as saved.
    EXPECT_EQ(engine::Prefs::GetInt(game::keys::LevelUp, -1), c.pending ? 0 : c.saved);
    // The switches are routines with a delay of 0: not visible before the next frame.
    EXPECT_TRUE(w.rig.home->activeSelf());
    EXPECT_FALSE(w.rig.hud->activeSelf());
    w.Step();
    EXPECT_EQ(w.rig.home->activeSelf(), !c.pending);
    EXPECT_EQ(w.rig.hud->activeSelf(), c.pending);
    // Two seconds at 60 frames a second: showing the HUD must not start play by itself, however
    // long it stays up.
    w.Step(120);
    EXPECT_TRUE(manager->CheckState(GameState::Start));
}

INSTANTIATE_TEST_SUITE_P(LevelUp, GameManagerLevelUpTest,
                         ::testing::Values(LevelUpCase{1, true}, LevelUpCase{0, false}, LevelUpCase{2, false},
                                           LevelUpCase{-1, false}));

TEST(GameManagerTest, TheCoinReadOutFollowsCollectCoinEveryFrame) {
    engine::Text* label = nullptr;
    GameManagerRig rig;
    flow_test::FlowWorld world([&](engine::Scene& s) {
        rig.Build(s, [&](GameManagerRig& r) {
            // Made inside the callback so that the manager has its label before it is activated.
            label = s.CreateEntity("CoinText")->Add<engine::Text>();
            r.manager->coinText = label;
        });
    });
    world.Start();
    world.Step();
    // No coins were saved, so a missing key must read as 0.
    EXPECT_EQ(label->text, "0");
    // A negative total is shown as it is, and the last value is the largest 32-bit int.
    for (int coins : {10, -3, 2147483647}) {
        engine::Prefs::SetInt(game::keys::CollectCoin, coins);
        // The label is refreshed by the frame and not by the write, so each value needs a step
        // before it is read.
        world.Step();
        EXPECT_EQ(label->text, std::to_string(coins));
    }
}

}  // namespace
