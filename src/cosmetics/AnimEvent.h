#pragma once
#include "platform/core/Script.h"

namespace game {

// The hook of a weapon's "Detected" animation: its animation event ends the animation by
// clearing the animator's "Detected" flag, which the melee weapon sets on a hit.
class AnimEvent : public engine::Script {
public:
    void DisableDetection();
};

}  // namespace game
