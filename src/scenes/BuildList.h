#pragma once
#include <vector>

#include "platform/core/World.h"

namespace game {

// The scenes in build order: 0 "TipScene", 1 "Upgrade", 2 the arena.
std::vector<engine::SceneDefinition> BuildList();

}  // namespace game
