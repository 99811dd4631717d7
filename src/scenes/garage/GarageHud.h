#pragma once
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"

namespace game {
class UpgradeButtonEvent;
}

namespace game::garage {

// The garage's screen furniture around the car: the coin read-out with its exchange button,
// the energy read-out, bar and row of cells, the two view tabs, the Play button with its
// pulse and tip, the warning pop-up and the tips. Wires them into the controller and returns
// what the shop and the purchases refer to.
struct GarageHudParts {
    engine::Entity* warning = nullptr;
    engine::Entity* energyReadOut = nullptr;
    engine::Entity* energyTip = nullptr;
    engine::Entity* partsView = nullptr;
    engine::Entity* upgradesView = nullptr;
    engine::Entity* partsBadge = nullptr;
    engine::Entity* upgradesBadge = nullptr;
    engine::Entity* capacityTip = nullptr;
};

class GarageHud {
public:
    static GarageHudParts Build(engine::Scene& scene, engine::Entity& canvas, UpgradeButtonEvent& garage);
};

}  // namespace game::garage
