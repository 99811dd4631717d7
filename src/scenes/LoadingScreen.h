#pragma once
#include <string>

#include "platform/core/Entity.h"
#include "platform/core/Scene.h"

namespace game {

class SceneLoader;

// The loading screen: a canvas on top of everything with a title and the bar that
// SceneLoader fills. Built inactive; showing it (SetActive(true)) is how a scene moves on
// to the next in build order.
class LoadingScreen {
public:
    static constexpr float kFillDuration = 2;

    static engine::Entity* Build(engine::Scene& scene, std::string name);
};

}  // namespace game
