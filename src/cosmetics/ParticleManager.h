#pragma once
#include "platform/core/Script.h"

namespace game {

// Marks an effect's entity in scene data; it has no behaviour.
class ParticleManager : public engine::Script {};

}  // namespace game
