/*
 * Checks which scene the continue button leads to. SceneAfterContinue builds a fresh world for a
 * given start scene, presses the button and returns the name of the scene that is then loaded.
 */
#include "ui/LeaderBoardEvent.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/World.h"
#include "platform/services/ServicesSystem.h"

namespace {

// Pressing continue in the scene at `from` of the build list, then running a frame.
std::string SceneAfterContinue(int from) {
    engine::World world(engine::WorldOptions{1});
    world.System<engine::ServicesSystem>();
    auto board = [](engine::Scene& s) { s.CreateEntity("Continue")->Add<game::LeaderBoardEvent>(); };
    world.SetBuildList({{"TipScene", board}, {"Upgrade", board}, {"Arena", board}});
    world.LoadSceneNow(from);
    world.RunFrame(1.0f / 60);
    world.scene().Find("Continue")->Get<game::LeaderBoardEvent>()->ContinueButton();
    for (int i = 0; i < 3; ++i) world.RunFrame(1.0f / 60);
    return world.scene().name();
}

TEST(LeaderBoardEventTest, ContinueLoadsTheNextSceneAndWrapsToTheGaragePastTheEnd) {
    EXPECT_EQ(SceneAfterContinue(0), "Upgrade");
    EXPECT_EQ(SceneAfterContinue(1), "Arena");
    // Index 2 is the last, so going on wraps to index 1, not to the TipScene at 0.
    EXPECT_EQ(SceneAfterContinue(2), "Upgrade");
}

}  // namespace
