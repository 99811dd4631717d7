#pragma once
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "scenes/garage/GarageHud.h"

namespace game {
class UpgradeButtonEvent;
}

namespace game::garage {

// The upgrades view: buying an energy cell and a health step with coins (UpgradeUIManager on
// the canvas, so prices stay current whichever view shows), and the two views' ActiveEvenet.
class GaragePurchases {
public:
    static void Build(engine::Scene& scene, engine::Entity& canvas, const GarageHudParts& hud,
                      UpgradeButtonEvent& garage);
};

}  // namespace game::garage
