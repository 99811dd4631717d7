/*
 * Starts the next scene's background load, fills the bar by elapsed frame time and only then
 * allows activation, all in one routine begun when the script starts.
 */
#include "flow/SceneLoader.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace game {

void SceneLoader::OnStart() { StartRoutine(StartLoad()); }

engine::Routine SceneLoader::StartLoad() {
    engine::World& w = world();
    const int next = w.scene().buildIndex() + 1;
    // With five scenes, index 4 gives 5 and stops here; an active index of -1 gives 0 and stops
    // too.
    if (next <= 0 || next >= w.sceneCountInBuildSettings()) {
        engine::Log::Warning("SceneLoader: scene '" + w.scene().name() +
                             "' is the last in build order; there is no next scene to load");
        co_return;
    }
    engine::SceneLoadOperation* load = w.LoadSceneAsync(next);
    if (!load) co_return;
    load->allowSceneActivation = false;
    float timer = 0;
    // A zero or negative fillDuration skips the loop, so it is never a divisor and the scene may
    // activate at once.
    while (timer < fillDuration) {
        if (engine::UiImage* bar = loadingSlider.get()) bar->fillAmount = engine::math::Clamp01(timer / fillDuration);
        timer += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    load->allowSceneActivation = true;
}

}  // namespace game
