#pragma once
#include "platform/core/Component.h"

namespace engine {

// Holder of a CarController car's visual effects; the game switches it off when the car is
// wrecked.
class CarEffects : public Component {};

}  // namespace engine
