#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"

namespace game {

// Puts the weapon scripts on a car's weapon entities and builds the templates they spawn.
// A bot's eight weapon entities are "Gun…" (Shooting), "Laser…" (LaserGun with its beam) and
// "Shield…" (armour plates, no script); the car's set-up switches a few on by level.
class ArenaWeapons {
public:
    static constexpr float kGunRange = 6;
    static constexpr float kLaserRange = 4.5f;
    static constexpr float kBeamLength = 4;
    static constexpr float kBulletLifetime = 0.6f;
    static constexpr float kBulletMass = 0.1f;
    // A hit 10 units away launches the projectile at 30 units per second.
    static constexpr float kBulletForce = 0.3f;

    // The gun's projectile: a small glowing block on a physics body that touches nothing and
    // removes itself after kBulletLifetime.
    static engine::Entity* BuildBullet(engine::Scene& scene);
    // The sparks a saw's hit leaves on the victim (the game manager's _detectParticle).
    static engine::Entity* BuildHitEffect(engine::Scene& scene);

    // A saw (or the connector's cylinder) of the car rooted at `root`; the player's saw deals
    // critical hits.
    static void ArmSaw(engine::Entity& saw, engine::Entity& root, bool playerSaw);
    // Every gun and laser among `weapons`, aiming at `candidates` (bot bodies other than the
    // car's own); `hitLayer` is the mask of the guns' aiming ray.
    static void ArmBotWeapons(engine::Scene& scene, const std::vector<engine::Ref<engine::Entity>>& weapons,
                              engine::Entity& root, const std::vector<engine::Ref<engine::Entity>>& candidates,
                              uint32_t hitLayer, engine::Entity* bullet);

private:
    static void ArmGun(engine::Scene& scene, engine::Entity& gun, engine::Entity& root,
                       const std::vector<engine::Ref<engine::Entity>>& candidates, uint32_t hitLayer,
                       engine::Entity* bullet);
    static void ArmLaser(engine::Scene& scene, engine::Entity& laser, engine::Entity& root,
                         const std::vector<engine::Ref<engine::Entity>>& candidates);
};

}  // namespace game
