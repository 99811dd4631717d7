#include "scenes/UpgradeScene.h"

#include "flow/SoundManager.h"
#include "garage/CarManager.h"
#include "garage/UpgradeButtonEvent.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiImage.h"
#include "ui/SettingsPanel.h"
#include "scenes/SceneBasics.h"
#include "scenes/SettingsScreen.h"
#include "scenes/UiFactory.h"
#include "scenes/garage/GarageCar.h"
#include "scenes/garage/GarageHud.h"
#include "scenes/garage/GaragePurchases.h"
#include "scenes/garage/GarageShop.h"

namespace game {

namespace {

// The camera looks along +z from above the stand, so a part dragged in a plane of constant z
// moves with the finger; aimed low, it shows the car in the upper half above the shop.
const engine::Vector3 kCamera{0, 2.6f, -9};
const engine::Vector3 kCameraTarget{0, -1.7f, 0};

}  // namespace

void UpgradeScene::Build(engine::Scene& scene) {
    SoundManager::AddTo(scene, GameSound::GarageMusic);
    const engine::Entity* camera = SceneBasics::MainCamera(scene, kCamera, kCameraTarget);
    SceneBasics::Sun(scene, {0.35f, -1.0f, 0.55f});
    // The floor ends at the turntable's front edge: reaching on towards the camera it would
    // hide the parts dragged in front of the car over the lower half of the screen. Below it
    // the backdrop shows.
    SceneBasics::Box(scene, "Backdrop", nullptr, {0, -10, 6}, {60, 40, 0.5f}, {0.16f, 0.17f, 0.22f, 1},
                     SceneBasics::Solid::None);
    SceneBasics::Box(scene, "Floor", nullptr, {0, -0.45f, 8.9f}, {40, 0.5f, 22.2f}, {0.2f, 0.21f, 0.26f, 1},
                     SceneBasics::Solid::None);
    const garage::GarageCarSet car = garage::GarageCar::Build(scene, {0, 0.1f, 0});

    engine::Entity* canvas = UiFactory::Canvas(scene, "GarageCanvas", 0);
    // The controller sits on a clear full-screen element: a lift anywhere on it lets the shop
    // strip scroll again.
    engine::Entity* background = UiFactory::Panel(canvas, "Background", {0, 0, 0, 0});
    auto* catcher = background->Add<engine::UiImage>();
    catcher->color = {0, 0, 0, 0};
    auto* garage = background->Add<UpgradeButtonEvent>();

    const garage::GarageHudParts hud = garage::GarageHud::Build(scene, *canvas, *garage);
    garage::ShopContext shop;
    shop.garage = garage;
    shop.car = &car;
    shop.partsView = hud.partsView;
    shop.warning = hud.warning;
    shop.energyReadOut = hud.energyReadOut;
    shop.energyTip = hud.energyTip;
    shop.camera = kCamera;
    shop.cameraTarget = kCameraTarget;
    shop.verticalFieldOfView = camera->Get<engine::Camera>()->VerticalFieldOfView();
    garage::GarageShop::Build(scene, shop);
    garage::GaragePurchases::Build(scene, *canvas, hud, *garage);

    // The cog at the right, under the energy read-out and clear of the car.
    engine::Ref<engine::Entity> settings = &SettingsScreen::Build(scene)->entity();
    SettingsScreen::Cog(*canvas, {1, 1}, {-100, -290}, [settings] {
        if (engine::Entity* panel = settings.get()) panel->SetActive(true);
    });

    auto* display = car.car->Add<CarManager>();
    display->frontArmors = car.parts.frontArmors;
    display->gun = car.parts.guns;
    display->sideArmors = car.parts.sideArmors;
    display->wheels = car.parts.wheels;
    display->_parentOfButton = garage->buttonParent;
    display->_buttonEvent = garage;
}

}  // namespace game
