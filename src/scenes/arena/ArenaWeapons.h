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
    // The player's gun: the ring on the floor under the car shows this reach.
    static constexpr float kGunRange = 6;
    // A bot's gun and laser shoot only at other bots. With the player's reach (6) and a laser
    // reaching 4.5 the balance lab saw bots burn and shoot each other down in a median 25 s
    // match: lasers made a third of all kills, bot guns a tenth, and no match reached the
    // clock. A gun now reaches a car length past contact and a laser a car alongside (cars are
    // 2 units wide), so a bot's guns finish a fight its saw started instead of winning it from
    // afar. With these and the bots' cut of BotTuning the lab's median match lasts 32 s.
    static constexpr float kBotGunRange = 4;
    static constexpr float kLaserRange = 2.5f;
    // Drawn a little past the laser's reach, so the beam ends inside the car it burns.
    static constexpr float kBeamLength = 3;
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
    // car's own); `hitLayer` is the mask of the guns' aiming ray, `gunRange` their reach.
    static void ArmBotWeapons(engine::Scene& scene, const std::vector<engine::Ref<engine::Entity>>& weapons,
                              engine::Entity& root, const std::vector<engine::Ref<engine::Entity>>& candidates,
                              uint32_t hitLayer, engine::Entity* bullet, float gunRange);

private:
    static void ArmGun(engine::Scene& scene, engine::Entity& gun, engine::Entity& root,
                       const std::vector<engine::Ref<engine::Entity>>& candidates, uint32_t hitLayer,
                       engine::Entity* bullet, float range);
    static void ArmLaser(engine::Scene& scene, engine::Entity& laser, engine::Entity& root,
                         const std::vector<engine::Ref<engine::Entity>>& candidates);
};

}  // namespace game
