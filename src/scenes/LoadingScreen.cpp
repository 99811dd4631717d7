/*
 * Builds the loading canvas with its title and bar, and hands the bar to the SceneLoader that
 * fills it.
 */
#include "scenes/LoadingScreen.h"

#include "flow/SceneLoader.h"
#include "scenes/UiFactory.h"

namespace game {

engine::Entity* LoadingScreen::Build(engine::Scene& scene, std::string name) {
    engine::Entity* canvas = UiFactory::Canvas(scene, std::move(name), 100);
    // Switched off before SceneLoader is added, so that the loader has its slider and duration by
    // the time the screen is shown.
    canvas->SetActive(false);
    engine::Entity* panel = UiFactory::Panel(canvas, "Background", {0.08f, 0.09f, 0.12f, 1});
    UiFactory::Label(panel, "Title", "Loading...", 90, {0.5f, 0.5f}, {0, 120}, {900, 140});
    auto* loader = canvas->Add<SceneLoader>();
    loader->loadingSlider = UiFactory::FillBar(panel, "LoadingBar", {0.5f, 0.5f}, {0, -40}, {800, 60},
                                               {0.2f, 0.22f, 0.28f, 1}, {0.98f, 0.75f, 0.15f, 1});
    loader->fillDuration = kFillDuration;
    return canvas;
}

}  // namespace game
