#pragma once
#include <vector>

#include "platform/core/Bounds.h"
#include "platform/core/Entity.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"

namespace game::garage {

// The installable parts of the player's car, entry n-1 for level n, all built inactive: the
// saved level keys decide which one shows (CarManager in the garage, MainCarmanager in the
// arena). Front parts are saws with a trigger box each; a level-2 or -3 saw and a wheel-shield
// pair keep a second piece in child 0, as the garage shows them.
struct CarParts {
    std::vector<engine::Ref<engine::Entity>> frontArmors;
    std::vector<engine::Ref<engine::Entity>> guns;
    std::vector<engine::Ref<engine::Entity>> sideArmors;
    std::vector<engine::Ref<engine::Entity>> wheels;
};

class CarPartModels {
public:
    static constexpr int kFrontLevels = 3;
    static constexpr int kOtherLevels = 2;

    // Parts around a car of box `car` (in `body`'s space, front toward +z).
    static CarParts Build(engine::Scene& scene, engine::Entity& body, const engine::Bounds& car);
};

}  // namespace game::garage
