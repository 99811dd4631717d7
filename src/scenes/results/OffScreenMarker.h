#pragma once
#include <initializer_list>

#include "platform/core/Entity.h"
#include "platform/core/Scene.h"

namespace game {
class OffScreen;
}

namespace game::results {

// Gives a car its off-screen indicator: an "OffScreen" holder under the car's body (so the
// holder is a grandchild of the car root and the body's child 0 / child 0 holds the paint),
// with the circle icon and the arrow. nullptr (and a warning) for a car without a body.
class OffScreenMarker {
public:
    static OffScreen* Attach(engine::Scene& s, engine::Entity& carRoot);
    // Gives the main camera the script that draws the indicators, kept clear of the shown UI
    // under `ui` (the HUD, the coin read-out, the controls).
    static void KeepClearOf(engine::Entity& camera, std::initializer_list<engine::Entity*> ui);
};

}  // namespace game::results
