#pragma once
#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "platform/physics/CarController.h"

namespace game {

class ParentCalculater;

// The seven cars of a match, placed on the floor and wired as the scripts read them.
struct ArenaCarSet {
    // The player's car root ("Car", thisname "You"), its body and what drives it.
    engine::Entity* player = nullptr;
    engine::Entity* playerBody = nullptr;
    ParentCalculater* playerCar = nullptr;
    engine::CarController* controller = nullptr;
    // Every car root, the player's first: the game manager's PlayerS.
    std::vector<engine::Entity*> roots;
};

// Instantiates the player's car and six bots from their templates and wires them: each car on
// its own collision layer (ArenaLayers), health bar and pop-ups facing the camera, saws armed
// (the player's garage parts: its saws and guns, shown by the saved levels);
// the player's body driven by a car controller; each bot's body by BothMovingV2 over the
// waypoints, chasing any other car, its guns and lasers aimed at the other bots.
class ArenaCars {
public:
    static constexpr int kBots = 6;

    struct Shared {
        engine::Entity* camera = nullptr;
        engine::Entity* waypoints = nullptr;
        engine::Entity* bullet = nullptr;
        engine::Entity* explosion = nullptr;
    };

    // One car of a line-up: the template it is instantiated from and where it starts on the
    // floor (x, z) facing `yaw` degrees.
    struct CarStart {
        engine::Entity* original = nullptr;
        engine::Vector2 spot{0, 0};
        float yaw = 0;
    };

    // The arena's line-up: the player's car and kBots bots.
    static ArenaCarSet Build(engine::Scene& scene, const Shared& shared);
    // Any line-up of at most ArenaLayers::kCars cars, the player's first (an empty one builds
    // nothing).
    static ArenaCarSet Build(engine::Scene& scene, const Shared& shared, const std::vector<CarStart>& lineUp);

private:
    // Start places on the floor: the player's south of the middle facing north, the bots on a
    // ring facing the middle.
    static engine::Vector2 StartSpot(int car);
    static float StartYaw(int car);
    static void PutOnLayer(engine::Entity& e, int layer);
    // Each car's colour-blind cue letter, unique in the line-up.
    static void GiveCues(const std::vector<ParentCalculater*>& cars);
    static void FaceCamera(ParentCalculater& car, engine::Entity* camera);
    static engine::CarController* MakeDrivable(engine::Entity& body);
    static void ArmPlayerParts(engine::Scene& scene, const ArenaCarSet& set, const Shared& shared);
    static void MakeBot(engine::Entity& root, ParentCalculater& car, const ArenaCarSet& set, int index,
                        const Shared& shared);
};

}  // namespace game
