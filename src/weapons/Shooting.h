#pragma once
#include "platform/core/Entity.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "weapons/Turret.h"

namespace game {

// A gun turret (Turret): it aims at the last computer-driven car in range in every game state
// and, while in Play, fires every 0.3 seconds. A shot casts a ray along the aim: a projectile
// flies towards what it hit (for show), and 0.01 seconds later the car owning the detection
// zone that was hit, if any, takes a bullet hit.
class Shooting : public Turret {
public:
    static constexpr float kShotDelay = 0.3f;
    static constexpr float kDamageDelay = 0.01f;
    // Projectiles kept for reuse: a shot every 0.3 s, each living a little over half a second.
    static constexpr int kPooledBullets = 4;

    Shooting() : Turret(true) {}

    void OnStart() override;
    void Fields(engine::FieldVisitor& v) override;

    engine::Routine DelayShooting() override;
    void Fire();
    engine::Routine MoveBullet(engine::Ref<engine::Entity> target, engine::Ref<engine::Entity> bullet);

private:
    engine::Entity* Launch();
};

}  // namespace game
