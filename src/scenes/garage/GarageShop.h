#pragma once
#include <array>

#include "platform/core/Entity.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "scenes/garage/GarageCar.h"
#include "scenes/garage/ShopCatalogue.h"

namespace game {
class UpgradeButtonEvent;
}

namespace game::garage {

// What the shop's parts need from the rest of the garage.
struct ShopContext {
    UpgradeButtonEvent* garage = nullptr;
    const GarageCarSet* car = nullptr;
    engine::Entity* partsView = nullptr;
    engine::Entity* warning = nullptr;
    engine::Entity* energyReadOut = nullptr;
    engine::Entity* energyTip = nullptr;
    // The camera's position; parts are dragged in the plane z = kDragPlaneZ in front of it.
    engine::Vector3 camera{0};
    engine::Vector3 cameraTarget{0, 0, 1};
    // The camera's vertical field of view on this window, in degrees.
    float verticalFieldOfView = 60;
};

// The shop: for each catalogue item a drag set in the world (the part, resting at zero size
// above the strip; the outlined ghost on the car with its marker; the distance probe riding
// on the part) and a shop button in the horizontally scrolling strip, plus the strip's arrows
// and an equip button per part kind. Wires the garage controller's drag sets, spawn points,
// buttons and scroll view.
class GarageShop {
public:
    // In front of the turntable, whose edge is at z = -2.1, by more than half a part: a part
    // dragged inside it or under the floor would be hidden.
    static constexpr float kDragPlaneZ = -2.5f;
    // The strip's centre in canvas units from the bottom of the 1080x1920 reference; it spans
    // the window's width. The pitch keeps the content's overflow within the arrows' reach.
    static constexpr float kStripY = 520;
    static constexpr float kStripHeight = 380;
    static constexpr float kButtonPitch = 218;
    // The arrows' height of their centres above the bottom of the screen.
    static constexpr float kArrowY = 130;
    // Where a pulled part appears: this fraction of the screen height, above the strip.
    static constexpr float kSpawnScreenFraction = 0.44f;

    static void Build(engine::Scene& scene, const ShopContext& context);
};

}  // namespace game::garage
