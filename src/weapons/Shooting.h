#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Script.h"

namespace game {

// A gun turret. Every frame it picks the last computer-driven car in range (GunTargeting) and
// turns to look at it; while it has a target in Play it fires every 0.3 seconds. A shot casts
// a ray along the aim: a projectile flies towards what it hit (for show), and 0.01 seconds
// later the car owning the detection zone that was hit, if any, takes a bullet hit.
class Shooting : public engine::Script {
public:
    static constexpr float kShotDelay = 0.3f;
    static constexpr float kDamageDelay = 0.01f;
    static constexpr float kAimHeight = 0.5f;
    // Projectiles kept for reuse: a shot every 0.3 s, each living a little over half a second.
    // One bullet template serves every gun of the match: eight were in flight at once at most.
    static constexpr int kPooledBullets = 12;

    engine::Ref<engine::Entity> shootPoint;
    engine::Ref<engine::Entity> _target;
    engine::Ref<engine::Entity> _bullet;
    engine::Ref<engine::Entity> thisParent;
    float forceCount = 0;
    float distance = 0;
    std::vector<engine::Ref<engine::Entity>> players;
    bool shootCond = true;
    uint32_t hitLayer = 0xffffffffu;

    void OnStart() override;
    void OnFrame() override;
    void Fields(engine::FieldVisitor& v) override;

    engine::Routine DelayShooting();
    void Fire();
    engine::Routine MoveBullet(engine::Ref<engine::Entity> target, engine::Ref<engine::Entity> bullet);

private:
    engine::Entity* Launch();
};

}  // namespace game
