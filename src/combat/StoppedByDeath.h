#pragma once
#include "platform/core/Script.h"

namespace game {

// A script that drives a car's body beside the car controller and must stop when the car's
// death set-up runs. Declared here so the damage model finds it by type without knowing the
// movement code that derives from it.
class StoppedByDeath : public engine::Script {
public:
    using FamilyRoot = StoppedByDeath;
    StoppedByDeath() { SetFamily(FamilyTagOf<StoppedByDeath>()); }
};

}  // namespace game
