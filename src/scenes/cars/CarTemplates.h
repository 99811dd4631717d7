#pragma once
#include <string>

#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "scenes/cars/VoxelCarShape.h"

namespace game::cars {

struct CarDesign {
    // The player's root name starts with "Car"; a bot's must not.
    std::string name;
    // The car's name in the standings ("You" for the player).
    std::string displayName;
    bool player = false;
    CarShape shape = CarShape::Coupe;
    int details = 700;
    int paint = 0;
    // Shared explosion template spawned at death; may be null.
    engine::Entity* explosion = nullptr;
};

// Builds the cars as templates (inactive trees the arena instantiates), laid out as the damage
// model reads them:
//   root (ParentCalculater)
//     [player: "RemovedDetails", the knocked-off container, child 0]
//     "Body" (physics body; CarBody for the player, NavAgent for a bot)
//       "Model" / "Details" (MaterialChange, DetailParent, MergedRenderGroup) / "Cube.NNN"
//       "Slots" / "Cube.NNN", "Detection" / zones, "Frame", "SecondCollider", "Saw",
//       [bot: eight weapons, "Connecter"/"Cylinder"], wheels, "HealthBar", "DamagePopUp",
//       "CriticalBanner", "Soul", "HealEffect"
//     [bot: "RemovedDetails", child 1]
// References the arena must set: the camera of the health bar and pop-ups, and the movement
// and weapon scripts added by their own builders.
class CarTemplates {
public:
    static constexpr int kPlayerDetails = 741;
    static constexpr int kBotVariants = 6;

    static engine::Entity* BuildPlayerCar(engine::Scene& scene, engine::Entity* explosion, int paint = 0);
    // Variant 0..5 (wrapped) picks shape, paint, detail count (690 to 710) and name.
    static engine::Entity* BuildBotCar(engine::Scene& scene, int variant, engine::Entity* explosion);
    static engine::Entity* Build(engine::Scene& scene, const CarDesign& design);
    // The explosion effect template spawned where a car dies.
    static engine::Entity* BuildExplosion(engine::Scene& scene);
};

}  // namespace game::cars
