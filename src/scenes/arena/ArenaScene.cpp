/*
 * Assembles the whole arena scene and wires its parts together. Build first creates the ground,
 * level templates and panels, then the cars, which need the waypoints, bullet and explosion, and
 * then the pickups and controls, which need the cars. Only then are the managers created and given
 * pointers to all of this, and they are activated at the very end. Most steps consume what an
 * earlier one returned, so the order can't be shuffled freely.
 */
#include "scenes/arena/ArenaScene.h"

#include "flow/SoundManager.h"
#include "ui/MirrorActive.h"

#include "cosmetics/CameraFollow.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "flow/PanelManager.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "scenes/GameManagerFactory.h"
#include "scenes/PauseScreen.h"
#include "scenes/SceneBasics.h"
#include "scenes/arena/ArenaCars.h"
#include "scenes/arena/ArenaLayers.h"
#include "scenes/arena/ArenaLevels.h"
#include "scenes/arena/ArenaPanels.h"
#include "scenes/arena/ArenaPickups.h"
#include "scenes/arena/ArenaRoads.h"
#include "scenes/arena/ArenaWeapons.h"
#include "scenes/cars/CarTemplates.h"
#include "scenes/controls/PlayerControls.h"
#include "scenes/results/ArenaResults.h"
#include "scenes/results/OffScreenMarker.h"
#include "scenes/rewards/TrackCoins.h"
#include "ui/FpsReadout.h"

namespace game {

namespace {

const engine::Color kArenaSky{0.53f, 0.74f, 0.92f, 1};
// High behind the car and steep: on a portrait screen the car sits low in the middle with
// about 16 units of arena across and more ahead, enough to see a bot coming at it.
const engine::Vector3 kArenaCameraOffset{0, 21, -12};
// Goes with the offset above: 21 up and 12 back put the camera about 24.2 units from the car, so
// changing either value changes how much of the arena fits on the screen.
constexpr float kArenaFieldOfView = 55;

}  // namespace

void ArenaScene::SetUpLayers(engine::Scene& scene) {
    auto& physics = scene.world().System<engine::PhysicsWorld>();
    // Switches off collisions between the projectile layer and every layer, its own included, so
    // bullets neither push cars nor bump into each other. Bullets get this layer in
    // ArenaWeapons::BuildBullet.
    for (int layer = 0; layer < engine::PhysicsLayers::kCount; ++layer)
        physics.SetLayerCollision(ArenaLayers::kProjectile, layer, false);
}

void ArenaScene::Build(engine::Scene& scene) {
    SetUpLayers(scene);
    SoundManager::AddTo(scene, GameSound::ArenaMusic);
    engine::Entity* camera = SceneBasics::MainCamera(scene, {0, 66, -36}, {0, 45, 0});
    auto* lens = camera->Get<engine::Camera>();
    lens->backgroundColor = kArenaSky;
    lens->fieldOfView = kArenaFieldOfView;
    SceneBasics::Sun(scene, {0.35f, -1.0f, 0.55f})->Get<engine::Light>()->shadowStrength = 0.6f;
    ArenaGround ground = ArenaRoads::Build(scene);
    ArenaLevelSet levelSet = ArenaLevels::Build(scene);
    ArenaScreen screen = ArenaPanels::Build(scene);

    // What the cars have in common: one camera, one set of waypoints, and one bullet and one
    // explosion template. All of it must be filled in before ArenaCars::Build reads it.
    ArenaCars::Shared shared;
    shared.camera = camera;
    shared.waypoints = ground.waypoints;
    shared.bullet = ArenaWeapons::BuildBullet(scene);
    shared.explosion = cars::CarTemplates::BuildExplosion(scene);
    ArenaCarSet cars = ArenaCars::Build(scene, shared);
    ArenaPickups::Build(scene, *cars.playerBody, *cars.playerCar);
    ArenaPickups::BuildCoins(scene, levelSet, screen);
    PlayerControls::Parts controls = PlayerControls::Build(scene, *cars.player, *cars.playerBody, *cars.controller, camera);
    // Set after PlayerControls::Build because the follow component is one of the parts it returns.
    controls.cameraFollow->offset = kArenaCameraOffset;
    // Starts at 1, so the first car gets no marker; the order of cars.roots matters here.
    for (size_t i = 1; i < cars.roots.size(); ++i) results::OffScreenMarker::Attach(scene, *cars.roots[i]);
    results::OffScreenMarker::KeepClearOf(*camera,
                                          {screen.hudPanel, screen.coinReadOut->entity().parent(), controls.canvas});

    GameManagerParts parts = GameManagerFactory::Build(scene);
    GameManager& manager = *parts.gameManager;
    // Keeps the order of ground.roads, so index 2 stays the canyon, the layout whose jump ramp
    // takes the place of the centre barriers.
    for (engine::Entity* road : ground.roads) manager.roads.emplace_back(road);
    for (engine::Entity* removed : ground.removePos) manager.removePos.emplace_back(removed);
    for (engine::Entity* car : cars.roots) manager.PlayerS.emplace_back(car);
    manager.coinText = screen.coinReadOut;
    manager._detectParticle = ArenaWeapons::BuildHitEffect(scene);
    // The level manager gets only the roots. The coins below them were armed by BuildCoins above,
    // on the same templates.
    for (const LevelTemplate& level : levelSet.levels) parts.levelManager->levels.emplace_back(level.root);
    for (const LevelTemplate& level : levelSet.bonusLevels) parts.levelManager->bonusLevels.emplace_back(level.root);
    parts.levelManager->hasBonusLevel = true;
    parts.levelManager->randomIndex = 1;
    parts.panelManager->homePanel = screen.homePanel;
    parts.panelManager->hudPanel = screen.hudPanel;
    parts.panelManager->chestPanel = screen.chestPanel;
    // The result panels register themselves as the panel manager's; the HUD gets the
    // standings rows and the match clock.
    const results::ArenaResults::Screens screens = results::ArenaResults::Build(scene, *screen.canvas, manager);
    results::ArenaResults::BuildHud(scene, *screen.hudPanel, manager, *cars.player, screens);
    PauseScreen::Build(scene, *screen.hudPanel, *screen.homePanel);
    // The mirror has an entity of its own instead of sitting on the HUD panel, which starts
    // switched off.
    auto* controlsFollowHud = scene.CreateEntity("ControlsFollowHud")->Add<MirrorActive>();
    controlsFollowHud->source = screen.hudPanel;
    controlsFollowHud->target = controls.canvas;
    scene.CreateEntity("FpsReadout")->Add<FpsReadout>();
    rewards::TrackCoins::MakeRoomForBursts(*screen.hudPanel);
    // Has to stay last: the lists, panels and texts the managers work with are filled in by the
    // lines above.
    parts.Activate();
}

}  // namespace game
