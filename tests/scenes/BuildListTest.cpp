/*
 * Checks the list of scenes the game is built from: their order, and that each starts and runs
 * with what it needs. The parameter of most tests is a scene's index in that list, passed to
 * FlowWorld's Start, after which stepping lets the scene set itself up before anything is read.
 * The tutorial and the arena must have a GameManager, the garage none, and the loading screens
 * must lead from one index to the next.
 */
#include "scenes/BuildList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "flow/CoinManager.h"
#include "flow/FileManager.h"
#include "flow/FlowWorld.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "flow/PanelManager.h"
#include "flow/TapticManager.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "scenes/LoadingScreen.h"

namespace {

// The order is a contract: scenes are started by index, and a loading screen moves on to the index
// after its own.
TEST(BuildListTest, ListsTheTutorialTheGarageAndTheArenaInThatOrder) {
    std::vector<engine::SceneDefinition> list = game::BuildList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].name, "TipScene");
    EXPECT_EQ(list[1].name, "Upgrade");
    EXPECT_EQ(list[2].name, "Arena");
}

class SceneStartTest : public ::testing::TestWithParam<int> {};

TEST_P(SceneStartTest, EachSceneStartsWithAMainCameraAndASunAndRunsWithoutErrors) {
    flow_test::FlowWorld w(game::BuildList());
    w.UseTempDataFolder();
    engine::LogCapture log;
    w.Start(GetParam());
    w.StepSeconds(1);
    EXPECT_EQ(w.world.scene().buildIndex(), GetParam());
    engine::Entity* camera = w.scene().FindWithTag("MainCamera");
    ASSERT_NE(camera, nullptr);
    EXPECT_NE(camera->Get<engine::Camera>(), nullptr);
    // The tagged camera must also be the one that Camera::main returns, so a second camera cannot
    // take its place unnoticed.
    EXPECT_EQ(engine::Camera::main(), camera->Get<engine::Camera>());
    bool sun = false;
    // Only top-level entities are searched, so a light nested under another entity does not count
    // as the sun.
    for (const engine::Entity* root : w.scene().roots()) sun = sun || root->Get<engine::Light>();
    EXPECT_TRUE(sun);
    EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneStartTest, ::testing::Values(0, 1, 2));

class PlayingSceneTest : public ::testing::TestWithParam<int> {};

TEST_P(PlayingSceneTest, HasTheGameManagerWithItsFiveManagers) {
    flow_test::FlowWorld w(game::BuildList());
    w.Start(GetParam());
    w.Step();
    game::GameManager* manager = game::GameManager::Instance();
    ASSERT_NE(manager, nullptr);
    // Instance() is a global lookup; comparing scenes proves that the manager belongs to the scene
    // just started.
    EXPECT_EQ(&manager->entity().scene(), &w.scene());
    EXPECT_TRUE(manager->panelManager);
    EXPECT_TRUE(manager->levelManager);
    EXPECT_TRUE(manager->coinManager);
    EXPECT_TRUE(manager->tapticManager);
    EXPECT_TRUE(manager->fileManager);
    EXPECT_EQ(manager->levelManager->MaxLevelsExp.size(), 11u);
}

// Index 1, the garage, is left out because it must have no GameManager, as the next test checks.
INSTANTIATE_TEST_SUITE_P(Scenes, PlayingSceneTest, ::testing::Values(0, 2));

TEST(BuildListTest, TheGarageHasNoGameManager) {
    flow_test::FlowWorld w(game::BuildList());
    w.Start(1);
    w.Step();
    EXPECT_EQ(game::GameManager::Instance(), nullptr);
}

struct LoadingCase {
    int from;
    const char* screen;
};

class LoadingScreenTest : public ::testing::TestWithParam<LoadingCase> {};

TEST_P(LoadingScreenTest, ShowingTheLoadingScreenMovesOnToTheNextSceneAfterItsBar) {
    flow_test::FlowWorld w(game::BuildList());
    w.Start(GetParam().from);
    w.Step();
    engine::Entity* loading = nullptr;
    // Walks the roots directly because the loading screen starts inactive and has to be found in
    // that state.
    for (engine::Entity* root : w.scene().roots()) {
        if (root->name() == GetParam().screen) loading = root;
    }
    ASSERT_NE(loading, nullptr);
    EXPECT_FALSE(loading->activeSelf());
    // Activating the screen is all it takes to set its bar going.
    loading->SetActive(true);
    // The pair of checks brackets the change: still the old scene after 1.9 seconds, the next one
    // by 2.1.
    w.StepSeconds(1.9);
    EXPECT_EQ(w.world.scene().buildIndex(), GetParam().from);
    w.StepSeconds(0.2);
    EXPECT_EQ(w.world.scene().buildIndex(), GetParam().from + 1);
}

INSTANTIATE_TEST_SUITE_P(Scenes, LoadingScreenTest,
                         ::testing::Values(LoadingCase{0, "LoadingPanel"}, LoadingCase{1, "LoadingCanvas"}));

TEST(BuildListTest, APlayingSceneKeepsTheEmptySaveFileInTheDataFolder) {
    flow_test::FlowWorld w(game::BuildList());
    // The folder has to be set before Start, as the file is looked for there after the first step.
    const std::filesystem::path& folder = w.UseTempDataFolder();
    w.Start(2);
    w.Step();
    ASSERT_TRUE(std::filesystem::is_regular_file(folder / "file.data"));
    EXPECT_EQ(std::filesystem::file_size(folder / "file.data"), 0u);
}

}  // namespace
