#pragma once
#include <cstdint>

#include "platform/physics/PhysicsLayers.h"

namespace game {

// The arena's collision layers. Each car has its own, so that a gun's aiming ray can leave
// out its own car's detection zones (rays see triggers) while every car still touches every
// other; projectiles touch nothing (they fly for show); pickups are triggers no ray aims at.
struct ArenaLayers {
    static constexpr int kFirstCar = 8;
    static constexpr int kCars = 7;
    static constexpr int kProjectile = kFirstCar + kCars;
    static constexpr int kPickup = kProjectile + 1;

    // Car indices run 0..kCars-1.
    static constexpr int Car(int index) { return kFirstCar + index; }
    // What the gun of car `index` aims through: everything but its own car, projectiles and
    // pickups.
    static constexpr uint32_t GunMask(int index) {
        return engine::PhysicsLayers::kAllLayers & ~((1u << Car(index)) | (1u << kProjectile) | (1u << kPickup));
    }
};

}  // namespace game
