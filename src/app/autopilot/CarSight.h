#pragma once
#include "platform/core/Math.h"

namespace app {

// What the player sees of a car from above: where it is (world x and z), which way it faces,
// its displayed health and whether it still drives.
struct CarSight {
    engine::Vector2 position{0, 0};
    engine::Vector2 forward{0, 1};
    int health = 0;
    bool alive = false;
};

}  // namespace app
