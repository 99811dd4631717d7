#include "scenes/TipScene.h"

#include "garage/MainCarmanager.h"
#include "garage/TipManager.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiImage.h"
#include "scenes/ArenaCars.h"
#include "scenes/ArenaPanels.h"
#include "scenes/ArenaWeapons.h"
#include "scenes/GameManagerFactory.h"
#include "scenes/LoadingScreen.h"
#include "scenes/SceneBasics.h"
#include "scenes/UiFactory.h"
#include "scenes/cars/CarTemplates.h"
#include "scenes/controls/CameraFollow.h"
#include "scenes/controls/PlayerControls.h"
#include "scenes/results/OffScreenMarker.h"
#include "scenes/tutorial/TutorialArena.h"
#include "scenes/tutorial/TutorialEnding.h"
#include "flow/GameManager.h"
#include "flow/PanelManager.h"
#include "combat/ParentCalculater.h"
#include "ui/MirrorActive.h"

namespace game {

namespace {

const engine::Color kSky{0.53f, 0.74f, 0.92f, 1};
const engine::Vector3 kCameraOffset{0, 21, -12};
constexpr float kFieldOfView = 55;
const engine::Color kTipBadge{0.1f, 0.11f, 0.14f, 0.85f};

std::vector<ArenaCars::CarStart> LineUp(engine::Scene& scene, engine::Entity* explosion) {
    cars::CarDesign rookie{"Bot 1", "Rookie", false, cars::CarShape::Buggy, TipScene::kBotDetails, 1, explosion};
    return {
        {cars::CarTemplates::BuildPlayerCar(scene, explosion), {0, -8}, 0},
        {cars::CarTemplates::Build(scene, rookie), {0, 8}, 180},
    };
}

// A new player owns no part yet, and the tutorial teaches ramming with a saw: the car gets
// the first saw whatever the garage saved, and the saved parts are not fitted.
void LendFirstSaw(engine::Entity& player) {
    auto* assembly = player.Get<MainCarmanager>();
    if (!assembly) return;
    assembly->SetEnabled(false);
    if (assembly->frontArmors.empty()) return;
    if (engine::Entity* saw = assembly->frontArmors.front().get()) saw->SetActive(true);
}

// Stays for the whole match, under the HUD's own first-touch tip.
void AddTip(engine::Entity& hud) {
    engine::UiImage* badge = UiFactory::Box(&hud, "TutorialTip", {0.5f, 1}, {0, -490}, {1000, 170}, kTipBadge);
    UiFactory::Label(&badge->entity(), "SteerText", "Drag the stick to steer", 50, {0.5f, 0.5f}, {0, 38},
                     {980, 70});
    UiFactory::Label(&badge->entity(), "AttackText", "Ram the other car with your saw!", 50, {0.5f, 0.5f}, {0, -38},
                     {980, 70}, {1.0f, 0.82f, 0.1f, 1});
}

}  // namespace

void TipScene::Build(engine::Scene& scene) {
    engine::Entity* camera = SceneBasics::MainCamera(scene, {0, 66, -20}, {0, 45, 0});
    auto* lens = camera->Get<engine::Camera>();
    lens->backgroundColor = kSky;
    lens->fieldOfView = kFieldOfView;
    SceneBasics::Sun(scene, {0.35f, -1.0f, 0.55f});
    const tutorial::TutorialGround ground = tutorial::TutorialArena::Build(scene);
    ArenaScreen screen = ArenaPanels::Build(scene);
    AddTip(*screen.hudPanel);

    ArenaCars::Shared shared;
    shared.camera = camera;
    shared.waypoints = ground.waypoints;
    shared.bullet = ArenaWeapons::BuildBullet(scene);
    shared.explosion = cars::CarTemplates::BuildExplosion(scene);
    const ArenaCarSet cars = ArenaCars::Build(scene, shared, LineUp(scene, shared.explosion));
    LendFirstSaw(*cars.player);
    PlayerControls::Parts controls =
        PlayerControls::Build(scene, *cars.player, *cars.playerBody, *cars.controller, camera);
    controls.cameraFollow->offset = kCameraOffset;
    results::OffScreenMarker::Attach(scene, *cars.roots[1]);
    results::OffScreenMarker::KeepClearOf(*camera,
                                          {screen.hudPanel, screen.coinReadOut->entity().parent(), controls.canvas});
    auto* controlsFollowHud = scene.CreateEntity("ControlsFollowHud")->Add<MirrorActive>();
    controlsFollowHud->source = screen.hudPanel;
    controlsFollowHud->target = controls.canvas;

    engine::Entity* loading = LoadingScreen::Build(scene, "LoadingPanel");
    GameManagerParts parts = GameManagerFactory::Build(scene);
    for (engine::Entity* car : cars.roots) parts.gameManager->PlayerS.emplace_back(car);
    parts.gameManager->coinText = screen.coinReadOut;
    parts.gameManager->_detectParticle = ArenaWeapons::BuildHitEffect(scene);
    parts.panelManager->homePanel = screen.homePanel;
    parts.panelManager->hudPanel = screen.hudPanel;
    parts.panelManager->chestPanel = screen.chestPanel;

    // Built inactive and shown last: its creation may hide the panels and show the loading.
    engine::Entity* tipEntity = scene.CreateEntity("TipManager");
    tipEntity->SetActive(false);
    auto* tips = tipEntity->Add<TipManager>();
    for (engine::Entity* car : cars.roots) tips->_parentCalc.emplace_back(car->Get<ParentCalculater>());
    tips->homePanel = screen.homePanel;
    tips->hudPanel = screen.hudPanel;
    tips->loadingPanel = loading;
    tutorial::TutorialEnding::Build(scene, *tips);
    parts.Activate();
    tipEntity->SetActive(true);
}

}  // namespace game
