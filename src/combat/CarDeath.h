#pragma once
#include <cstddef>

#include "platform/core/Entity.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace game {

class ParentCalculater;

// The death of a car, run on its ParentCalculater (the victim): the set-up that stops it being
// a vehicle, the wheel throw, the shrink, and the routine that throws its details and hands
// the killer its lost ones back. Every routine here is hosted by the victim's script, and so
// are the detail flights they start.
class CarDeath {
public:
    // Colliders off, the bot's body gone or the player's driving stopped (once), then the wheel
    // throw and the shrink.
    static void SetUp(ParentCalculater& car);
    static engine::Routine ThrowWheels(ParentCalculater& car);
    // The player's body is scaled from its parent's (the car root's) scale and the root is
    // zeroed at the end; a computer-driven car's body scales from and to its own.
    static engine::Routine ShrinkToZero(ParentCalculater& car);
    // Throws the dead car's details and hands the killer its lost details back, one a frame.
    static engine::Routine HandOut(ParentCalculater& car, engine::Ref<engine::Entity> enemy, engine::Ref<engine::Entity> det);

private:
    static void StopDriving(ParentCalculater& car);
    static void ThrowDetail(ParentCalculater& car, size_t i, engine::Entity* flightTarget);
    static void FlyAway(ParentCalculater& car, size_t i, engine::Entity* flightTarget);
    static void HandBack(ParentCalculater& car, ParentCalculater& killer, size_t i, float k);
};

}  // namespace game
