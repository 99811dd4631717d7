/*
 * Moves on from the leaderboard to the next scene in build order, with the garage as the fallback.
 */
#include "ui/LeaderBoardEvent.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace game {

namespace {

constexpr const char* kGarageScene = "Upgrade";

}  // namespace

void LeaderBoardEvent::ContinueButton() {
    engine::World& w = world();
    int next = entity().scene().buildIndex() + 1;
    // With 4 scenes, build index 3 gives 4, which is past the end.
    if (next >= w.sceneCountInBuildSettings()) next = w.SceneIndexOf(kGarageScene);
    if (next < 0) {
        engine::Log::Warning("LeaderBoardEvent: no scene follows and there is no \"Upgrade\"; nothing is loaded");
        return;
    }
    w.LoadSceneAsync(next);
}

}  // namespace game
