#pragma once
#include "platform/core/Scene.h"

namespace game {

// The garage: the player's car on its stand, the shop strip whose parts are pulled onto the
// car, the equip buttons, the coin purchases, the energy and coin read-outs and the Play
// button that shows the loading screen to move on to the arena. No game manager: the garage
// is not a playing scene.
class UpgradeScene {
public:
    static constexpr const char* kName = "Upgrade";

    static void Build(engine::Scene& scene);
};

}  // namespace game
