/*
 * Builds the bullet and hit-spark templates and fits weapon components to entities that already
 * exist on the cars. ArmBotWeapons sorts a bot's weapons by name and passes them to ArmGun or
 * ArmLaser, while saws go through ArmSaw. Each weapon is told which car it belongs to through the
 * root passed in. Points in front of a weapon come from Ahead, which makes up for the weapon's
 * scale.
 */
#include "scenes/arena/ArenaWeapons.h"

#include <string>

#include "cosmetics/TimedDestroy.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "scenes/arena/ArenaLayers.h"
#include "weapons/BulletBeh.h"
#include "weapons/LaserGun.h"
#include "weapons/Shooting.h"
#include "weapons/ShootingLaser.h"
#include "weapons/Weapon.h"

namespace game {

using engine::Entity;
using engine::Ref;
using engine::Vector3;

namespace {

// Searching backwards from position 0 can match only at the start, so "Gun1" begins with "Gun" but
// "LaserGun" does not.
bool StartsWith(const std::string& name, const char* prefix) { return name.rfind(prefix, 0) == 0; }

// A point on a weapon entity `distance` world units ahead of its origin (weapon entities are
// scaled blocks, so local lengths are divided by their scale).
Vector3 Ahead(const Entity& weapon, float distance) {
    // A point 0.35 ahead on a block scaled to 0.5 along z needs the local z 0.35 / 0.5 = 0.7. Only
    // the weapon's own scale is counted, so its parents are expected to be unscaled. A zero or
    // negative scale gives the origin instead of a division.
    const float scale = weapon.transform().localScale().z;
    return {0, 0, scale > 0 ? distance / scale : 0};
}

}  // namespace

Entity* ArenaWeapons::BuildBullet(engine::Scene& scene) {
    static const auto kGlow = [] {
        auto m = engine::Material::Create("Bullet", engine::Color::Rgb(1.0f, 0.9f, 0.3f));
        m->emission = 1;
        return m;
    }();
    Entity* bullet = scene.CreateTemplate("Bullet");
    bullet->SetLayer(ArenaLayers::kProjectile);
    // The long side lies along z, the same axis that Ahead treats as forward.
    bullet->transform().SetLocalScale({0.12f, 0.12f, 0.4f});
    auto* renderer = bullet->Add<engine::MeshRenderer>();
    renderer->SetMesh("Cube");
    renderer->SetSharedMaterial(kGlow);
    bullet->Add<engine::BoxCollider>();
    auto* body = bullet->Add<engine::PhysicsBody>();
    body->SetMass(kBulletMass);
    // Without gravity the bullet doesn't drop on its way to the target.
    body->SetUseGravity(false);
    bullet->Add<BulletBeh>();
    bullet->Add<TimedDestroy>()->lifetime = kBulletLifetime;
    return bullet;
}

Entity* ArenaWeapons::BuildHitEffect(engine::Scene& scene) {
    Entity* effect = scene.CreateTemplate("HitSparks");
    auto* sparks = effect->Add<engine::ParticleEffect>(engine::ParticlePreset::HitSpark);
    // Lets a spawned copy start its burst by itself, with no separate call to play it.
    sparks->playOnAwake = true;
    return effect;
}

void ArenaWeapons::ArmSaw(Entity& saw, Entity& root, bool playerSaw) {
    auto* weapon = saw.Add<Weapon>();
    weapon->_thisParent = &root;
    weapon->mainCarsSaw = playerSaw;
}

// The name prefix alone decides the weapon's type, so renaming a weapon entity can leave it
// unarmed: empty refs and names with neither prefix are passed over. The hit layer, bullet and
// range apply to guns; lasers take their range from kLaserRange.
void ArenaWeapons::ArmBotWeapons(engine::Scene& scene, const std::vector<Ref<Entity>>& weapons, Entity& root,
                                 const std::vector<Ref<Entity>>& candidates, uint32_t hitLayer, Entity* bullet,
                                 float gunRange) {
    for (const Ref<Entity>& ref : weapons) {
        Entity* weapon = ref.get();
        if (!weapon) continue;
        if (StartsWith(weapon->name(), "Gun")) ArmGun(scene, *weapon, root, candidates, hitLayer, bullet, gunRange);
        else if (StartsWith(weapon->name(), "Laser")) ArmLaser(scene, *weapon, root, candidates);
    }
}

void ArenaWeapons::ArmGun(engine::Scene& scene, Entity& gun, Entity& root, const std::vector<Ref<Entity>>& candidates,
                          uint32_t hitLayer, Entity* bullet, float range) {
    // As a child of the gun, the muzzle turns with it, so the shoot point needs no updating.
    Entity* muzzle = scene.CreateEntity("Muzzle", &gun);
    muzzle->transform().SetLocalPosition(Ahead(gun, 0.35f));
    auto* shooting = gun.Add<Shooting>();
    shooting->shootPoint = muzzle;
    shooting->_bullet = bullet;
    shooting->thisParent = &root;
    shooting->forceCount = kBulletForce;
    shooting->distance = range;
    shooting->players = candidates;
    shooting->hitLayer = hitLayer;
}

// The laser's child 0 holds the beam's start and (child 1) its hit point; the beam is a line in
// the laser's own space, so it turns with the laser towards its target.
void ArenaWeapons::ArmLaser(engine::Scene& scene, Entity& laser, Entity& root,
                            const std::vector<Ref<Entity>>& candidates) {
    static const engine::Color kBeam{1.0f, 0.15f, 0.1f, 1};
    // Must be created before the beam to be the laser's child 0; likewise "Start" has to come
    // before "HitPoint" below.
    Entity* barrel = scene.CreateEntity("Barrel", &laser);
    scene.CreateEntity("Start", barrel)->transform().SetLocalPosition(Ahead(laser, 0.3f));
    scene.CreateEntity("HitPoint", barrel)->transform().SetLocalPosition(Ahead(laser, kBeamLength));

    Entity* beam = scene.CreateEntity("Beam", &laser);
    auto* line = beam->Add<engine::LineRenderer>();
    line->useWorldSpace = false;
    // The beam entity has no scale of its own and inherits the laser's, so Ahead's correction fits
    // here too and the line ends exactly at the initial hit point.
    line->positions = {Vector3(0), Ahead(laser, kBeamLength)};
    line->startWidth = 0.12f;
    line->endWidth = 0.05f;
    line->startColor = kBeam;
    line->endColor = {kBeam.r, kBeam.g, kBeam.b, 0.4f};
    beam->SetActive(false);

    auto* gun = laser.Add<LaserGun>();
    gun->thisParent = &root;
    gun->distance = kLaserRange;
    gun->players = candidates;
    auto* display = barrel->Add<ShootingLaser>();
    display->_parent = &laser;
    // Takes the beam's entity, not its LineRenderer; that entity was switched off above, so no
    // beam shows at the start.
    display->_lineRenderer = beam;
}

}  // namespace game
