#pragma once
#include "platform/core/Routine.h"
#include "weapons/Turret.h"

namespace game {

// A laser turret (Turret): only while in Play it aims at its target and burns it with a bullet
// hit every 0.25 seconds. No ray: it cannot be blocked. Child 1 of child 0 is the beam's hit
// point, handed to the damage model.
class LaserGun : public Turret {
public:
    static constexpr float kBurnDelay = 0.25f;

    LaserGun() : Turret(false) {}

    void Fields(engine::FieldVisitor& v) override;

    engine::Routine DelayShooting() override;
};

}  // namespace game
