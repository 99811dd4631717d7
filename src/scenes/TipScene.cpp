#include "scenes/TipScene.h"

#include "combat/ParentCalculater.h"
#include "cosmetics/ButtonEvent.h"
#include "cosmetics/CameraFollow.h"
#include "flow/GameManager.h"
#include "flow/PanelManager.h"
#include "flow/SoundManager.h"
#include "garage/MainCarmanager.h"
#include "garage/TipManager.h"
#include "garage/TutorialCoach.h"
#include "movement/BothMovingV2.h"
#include "movement/MovraStandardInput.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/UiImage.h"
#include "scenes/GameManagerFactory.h"
#include "scenes/LoadingScreen.h"
#include "scenes/SceneBasics.h"
#include "scenes/UiFactory.h"
#include "scenes/arena/ArenaCars.h"
#include "scenes/arena/ArenaPanels.h"
#include "scenes/arena/ArenaWeapons.h"
#include "scenes/cars/CarTemplates.h"
#include "scenes/controls/PlayerControls.h"
#include "scenes/results/OffScreenMarker.h"
#include "scenes/tutorial/TutorialArena.h"
#include "scenes/tutorial/TutorialEnding.h"
#include "ui/HUDPanel.h"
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

// Every tip sits low, between the car and the controls: the arena ahead of the car (up the
// screen) stays in view. They take turns: the HUD's own "Hold and drag" until the first
// touch, then the steering tip, which gives way to the gear tip while the coach shows it.
// The tips over the stick are placed from its resting centre, the middle of its area (the
// lower 45% of the screen's right half): on a taller screen the stick rests higher.
constexpr engine::Vector2 kOverStick{1, 0.225f};
constexpr engine::Vector2 kLowLeft{0, 0};
constexpr engine::Vector2 kSteerTipAt{-300, 278};
constexpr engine::Vector2 kSteerTipSize{560, 230};
// Right of the gear button (its centre at 270, 680, 170 across), pointing at it.
constexpr engine::Vector2 kGearTipAt{670, 680};
constexpr engine::Vector2 kGearTipSize{600, 130};
constexpr float kArrowSize = 64;

void Place(engine::Entity& e, engine::Vector2 anchor, engine::Vector2 position) {
    auto* rect = e.Get<engine::RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->anchoredPosition = position;
}

engine::Entity* AddSteerTip(engine::Entity& hud) {
    engine::UiImage* badge = UiFactory::Box(&hud, "TutorialTip", kOverStick, kSteerTipAt, kSteerTipSize, kTipBadge);
    UiFactory::Label(&badge->entity(), "SteerText", "Drag the stick to steer", 40, {0.5f, 0.5f}, {0, 70},
                     {540, 60});
    UiFactory::Label(&badge->entity(), "AttackText", "Ram the other car\nwith your saw!", 40, {0.5f, 0.5f},
                     {0, -35}, {540, 120}, {1.0f, 0.82f, 0.1f, 1});
    return &badge->entity();
}

engine::Entity* AddGearTip(engine::Entity& hud, engine::Text*& text) {
    engine::UiImage* badge = UiFactory::Box(&hud, "GearTip", kLowLeft, kGearTipAt, kGearTipSize, kTipBadge);
    engine::UiImage* arrow = UiFactory::Box(&badge->entity(), "GearTipArrow", {0, 0.5f}, {kArrowSize / 2 + 10, 0},
                                            {kArrowSize, kArrowSize}, {1.0f, 0.82f, 0.1f, 1});
    arrow->sprite = engine::SpriteLibrary::Get("ArrowUp");
    // The arrow's tip turned left, at the gear.
    arrow->transform().SetLocalRotation(engine::math::Euler({0, 0, 90}));
    text = UiFactory::Label(&badge->entity(), "GearTipText", "", 40, {0.5f, 0.5f}, {40, 0}, {510, 110},
                            {1.0f, 0.82f, 0.1f, 1});
    return &badge->entity();
}

void AddCoach(engine::Scene& scene, const ArenaScreen& screen, const PlayerControls::Parts& controls,
              const ArenaCarSet& cars) {
    Place(*screen.hud->tip, kOverStick, {-310, 268});
    auto* coach = scene.CreateEntity("TutorialCoach")->Add<TutorialCoach>();
    coach->carInput = controls.input;
    for (engine::Entity* root : cars.roots) {
        if (BothMovingV2* bot = root->GetInChildren<BothMovingV2>()) coach->bots.emplace_back(bot);
    }
    coach->gear = controls.gear;
    coach->steerTip = AddSteerTip(*screen.hudPanel);
    engine::Text* gearText = nullptr;
    coach->gearTip = AddGearTip(*screen.hudPanel, gearText);
    coach->gearTipText = gearText;
}

}  // namespace

void TipScene::Build(engine::Scene& scene) {
    SoundManager::AddTo(scene, GameSound::ArenaMusic);
    engine::Entity* camera = SceneBasics::MainCamera(scene, {0, 66, -20}, {0, 45, 0});
    auto* lens = camera->Get<engine::Camera>();
    lens->backgroundColor = kSky;
    lens->fieldOfView = kFieldOfView;
    SceneBasics::Sun(scene, {0.35f, -1.0f, 0.55f});
    const tutorial::TutorialGround ground = tutorial::TutorialArena::Build(scene);
    ArenaScreen screen = ArenaPanels::Build(scene);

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
    AddCoach(scene, screen, controls, cars);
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
