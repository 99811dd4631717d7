#pragma once
#include "platform/core/Scene.h"

namespace game {

// The garage: camera, sun, the garage floor, a title and the loading canvas that the
// garage's Play shows to move on to the arena. No game manager: the garage is not a
// playing scene.
class UpgradeScene {
public:
    static constexpr const char* kName = "Upgrade";

    static void Build(engine::Scene& scene);
};

}  // namespace game
