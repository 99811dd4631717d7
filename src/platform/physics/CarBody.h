#pragma once
#include "platform/core/Component.h"

namespace engine {

// Marks the entity whose PhysicsBody a CarController drives. Disabling it stops the driving
// (the body is left to physics, sliding to a stop).
class CarBody : public Component {};

}  // namespace engine
