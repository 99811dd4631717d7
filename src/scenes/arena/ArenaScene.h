#pragma once
#include "platform/core/Scene.h"

namespace game {

// The arena: camera, sun, floor and walls, the three road layouts, the level templates, the
// seven cars with their weapons, the health pickups, the match's panels and controls, and the
// game manager with its five managers (built last, so its creation sees the whole scene).
class ArenaScene {
public:
    static constexpr const char* kName = "Arena";

    static void Build(engine::Scene& scene);

private:
    static void SetUpLayers(engine::Scene& scene);
};

}  // namespace game
