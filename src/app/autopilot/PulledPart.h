#pragma once
#include <optional>

#include "platform/core/Math.h"

namespace engine {
class World;
}

namespace app {

// Where a finger holding a garage part pulled out of the shop must go so the part lies on its
// place on the car: the finger moves as far on the screen as the part must. Nothing when no
// part is armed.
std::optional<engine::Vector2> PulledPartPlace(engine::World& world, engine::Vector2 finger);

}  // namespace app
