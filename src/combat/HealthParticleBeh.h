#pragma once
#include "platform/core/Routine.h"
#include "platform/core/Script.h"

namespace game {

// The healing burst shown when a car gets details back from a kill: every activation plays
// the entity's particle effect and its third child's, and switches the entity off 2.2 s later.
class HealthParticleBeh : public engine::Script {
public:
    static constexpr float kLifetime = 2.2f;

    void OnActivate() override;

    engine::Routine DelayFalse();
};

}  // namespace game
