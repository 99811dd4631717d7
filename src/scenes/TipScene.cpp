#include "scenes/TipScene.h"

#include "scenes/GameManagerFactory.h"
#include "scenes/LoadingScreen.h"
#include "scenes/SceneBasics.h"
#include "scenes/UiFactory.h"

namespace game {

void TipScene::Build(engine::Scene& scene) {
    SceneBasics::MainCamera(scene, {0, 20, -18}, {0, 0, 2});
    SceneBasics::Sun(scene, {0.35f, -1.0f, 0.55f});
    SceneBasics::Box(scene, "Floor", nullptr, {0, -0.5f, 0}, {30, 1, 30}, {0.32f, 0.36f, 0.30f, 1},
                     SceneBasics::Solid::Ground);
    engine::Entity* canvas = UiFactory::Canvas(scene, "TipCanvas", 0);
    UiFactory::Label(canvas, "Title", "TUTORIAL", 110, {0.5f, 1}, {0, -200}, {1000, 160});
    LoadingScreen::Build(scene, "LoadingPanel");
    GameManagerFactory::Build(scene).Activate();
}

}  // namespace game
