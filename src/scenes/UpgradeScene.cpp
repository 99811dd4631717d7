#include "scenes/UpgradeScene.h"

#include "scenes/LoadingScreen.h"
#include "scenes/SceneBasics.h"
#include "scenes/UiFactory.h"
#include "scenes/results/ResultsWidgets.h"

namespace game {

void UpgradeScene::Build(engine::Scene& scene) {
    SceneBasics::MainCamera(scene, {0, 6, -9}, {0, 0.8f, 0});
    SceneBasics::Sun(scene, {0.35f, -1.0f, 0.55f});
    SceneBasics::Box(scene, "GarageFloor", nullptr, {0, -0.25f, 0}, {12, 0.5f, 12}, {0.45f, 0.47f, 0.52f, 1},
                     SceneBasics::Solid::Ground);
    engine::Entity* canvas = UiFactory::Canvas(scene, "GarageCanvas", 0);
    UiFactory::Label(canvas, "Title", "GARAGE", 110, {0.5f, 1}, {0, -200}, {1000, 160});
    engine::Ref<engine::Entity> loading = LoadingScreen::Build(scene, "LoadingCanvas");
    // Until the shop is built, the garage's one way on is its Play button: the loading
    // screen moves to the next scene in build order, the arena.
    results::ResultsWidgets::MakeButton(scene, *canvas, "PlayButton", "PLAY", {0.5f, 0.12f}, {560, 200}, [loading] {
        if (engine::Entity* screen = loading.get()) screen->SetActive(true);
    });
}

}  // namespace game
