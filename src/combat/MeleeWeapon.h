#pragma once
#include "platform/core/Script.h"

namespace game {

// What the damage model reads of the weapon whose touch hit a car: only the player's own saw
// lands critical hits. The melee weapon script (weapons/Weapon) derives from it.
class MeleeWeapon : public engine::Script {
public:
    bool mainCarsSaw = false;
};

}  // namespace game
