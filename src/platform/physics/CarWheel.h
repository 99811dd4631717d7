#pragma once
#include "platform/core/Component.h"

namespace engine {

// A wheel of a CarController's car (its first child is the wheel's model). The car's grip is
// the controller's own; the game switches wheels off when a car is wrecked.
class CarWheel : public Component {};

}  // namespace engine
