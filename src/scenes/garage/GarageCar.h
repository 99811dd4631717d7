#pragma once
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "scenes/garage/CarPartModels.h"

namespace game::garage {

// The player's car on a turntable in the garage: the stand (turned side-on, the rest pose
// the garage's parts turn it back to), the voxel body and every installable part, hidden
// until CarManager shows the installed ones.
struct GarageCarSet {
    engine::Entity* stand = nullptr;
    engine::Entity* car = nullptr;
    CarParts parts;
};

class GarageCar {
public:
    static constexpr float kStandYaw = -90;
    static constexpr float kCarYaw = -35;

    static GarageCarSet Build(engine::Scene& scene, engine::Vector3 position);
};

}  // namespace game::garage
