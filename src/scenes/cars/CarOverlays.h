#pragma once
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"

namespace game {
class CarUIManager;
}

namespace game::cars {

// The world-space UI over a car: the health bar, the damage pop-up copied for every hit, and
// the critical-hit banner. Each faces the camera once the arena sets its camera reference.
class CarOverlays {
public:
    static CarUIManager* BuildHealthBar(engine::Scene& scene, engine::Entity& parent);
    // Inactive, as the damage model expects: it is copied and the copy activated.
    static engine::Entity* BuildDamagePopUp(engine::Scene& scene, engine::Entity& parent);
    static engine::Entity* BuildCriticalBanner(engine::Scene& scene, engine::Entity& parent);
};

}  // namespace game::cars
