#pragma once
#include "combat/MeleeWeapon.h"
#include "platform/core/Entity.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Script.h"
#include "platform/physics/Collider.h"

namespace game {

// A saw (or the saw connector's cylinder): a trigger on a car. Touching another car's
// detection zone in Play starts that car's melee hit through the zone, stops the victim and
// shoves it along world x by damagecount, and gives it its speed back one second later. That
// second is also the weapon's cooldown (`forced`).
class Weapon : public MeleeWeapon {
public:
    static constexpr float kStunSeconds = 1;
    static constexpr float kResumeSpeed = 4;
    static constexpr int kConnectorShove = 100;
    static constexpr int kSawShove = 400;

    engine::Ref<engine::Entity> _thisParent;
    engine::Ref<engine::Entity> _animatorObject;
    int damagecount = 100;
    bool forced = false;

private:
    engine::Ref<engine::Entity> body;

public:
    void OnStart() override;
    void OnTriggerContact(engine::Collider& other) override;
    void Fields(engine::FieldVisitor& v) override;

    // Ends the stun of the car whose zone `frame` was touched; `main`: it is the player's car.
    engine::Routine BackToNormalSpeed(bool main, engine::Ref<engine::Collider> frame);

private:
    bool OwnCarAlive() const;
};

}  // namespace game
