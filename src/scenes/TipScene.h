#pragma once
#include "platform/core/Scene.h"

namespace game {

// The tutorial match's scene: camera, sun, floor, a title, the game manager with its five
// managers (no level templates: the tutorial's level is part of the scene) and the loading
// panel that moves on to the garage once the tutorial is over.
class TipScene {
public:
    static constexpr const char* kName = "TipScene";

    static void Build(engine::Scene& scene);
};

}  // namespace game
