/*
 * Fires a gun whose hit is decided by a ray while a launched bullet provides the visible flight.
 * DelayShooting waits and calls Fire, which casts the ray, launches a copy of the template and, on
 * a hit, starts MoveBullet to deal the damage after a further delay. The damage passes through the
 * bullet's BulletBeh, which carries the firing car as Parent.
 */
#include "weapons/Shooting.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "combat/DetectObject.h"
#include "flow/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsBody.h"
#include "weapons/BulletBeh.h"

namespace game {

using engine::Entity;
using engine::Vector3;

void Shooting::Fields(engine::FieldVisitor& v) {
    SharedFields(v);
    v("shootCond", shootCond);
    v("hitLayer", hitLayer);
}

void Shooting::OnStart() {
    Turret::OnStart();
    if (const Entity* projectile = _bullet.get()) engine::Pool(*projectile, kPooledBullets);
}

engine::Routine Shooting::DelayShooting() {
    co_await engine::WaitSeconds(kShotDelay);
    Fire();
    // Set after the shot, so shootCond turns true only once Fire has run.
    shootCond = true;
}

// A copy of the projectile template at the muzzle, fired by this gun's car; nullptr without
// a template or a muzzle.
Entity* Shooting::Launch() {
    const Entity* muzzle = shootPoint.get();
    const Entity* projectile = _bullet.get();
    if (!muzzle || !projectile) return nullptr;
    Entity* copy = engine::Instantiate(*projectile, muzzle->transform().position(), muzzle->transform().rotation());
    // RemoveHealth passes Parent on as the source of the hit, so it must be set before the damage
    // lands.
    if (auto* bullet = copy->Get<BulletBeh>()) bullet->Parent = thisParent;
    return copy;
}

void Shooting::Fire() {
    const Vector3 origin = transform().position();
    SoundManager::PlayAt(GameSound::GunShot, origin);
    engine::RaycastHit hit;
    // Triggers count: the detection zones the shot is meant to find are triggers.
    const bool struck = engine::Physics::Raycast(origin, engine::math::SafeNormalize(transform().forward()), &hit,
                                                 engine::Physics::kInfinity, hitLayer, true);
    // Launched after the cast, so the new copy cannot be what the ray struck.
    Entity* copy = Launch();
    auto* body = copy ? copy->Get<engine::PhysicsBody>() : nullptr;
    const Entity* muzzle = shootPoint.get();
    if (!struck || !hit.collider) {
        if (body && muzzle) body->AddForce(muzzle->transform().forward() * forceCount, engine::ForceMode::Impulse);
        engine::Log::Debug("No hit");
        return;
    }
    // On a hit the impulse grows with the distance from muzzle to impact; on a miss it is forward
    // times forceCount.
    if (body && muzzle) body->AddForce((hit.point - muzzle->transform().position()) * forceCount, engine::ForceMode::Impulse);
    char line[96];
    const int length = std::snprintf(line, sizeof line, "Hit at: (%.2f, %.2f, %.2f)", hit.point.x, hit.point.y, hit.point.z);
    // snprintf reports the length it wanted, not what fitted. The clamp turns 120 into 95 and a
    // negative error result into 0.
    engine::Log::Debug(std::string_view(line, static_cast<size_t>(std::clamp(length, 0, int(sizeof line) - 1))));
    StartRoutine(MoveBullet(hit.entity(), copy));
}

// Both entities are taken as references that can become empty, since either may be destroyed
// during the delay.
engine::Routine Shooting::MoveBullet(engine::Ref<Entity> target, engine::Ref<Entity> bullet) {
    co_await engine::WaitSeconds(kDamageDelay);
    Entity* struck = target.get();
    if (!struck) co_return;
    SoundManager::PlayAt(GameSound::BulletImpact, struck->transform().position());
    const DetectObject* zone = struck->Get<DetectObject>();
    Entity* projectile = bullet.get();
    BulletBeh* shot = projectile ? projectile->Get<BulletBeh>() : nullptr;
    Entity* victim = zone ? zone->_mainCar.get() : nullptr;
    // Written through a buffer: a shot a third of a second must not allocate.
    char line[96];
    // All three links are needed: a struck entity without a DetectObject gets only the impact
    // sound and log line, and a bullet already gone deals no damage.
    const bool hits = zone && shot && victim;
    const int length = std::snprintf(line, sizeof line, "%s%s", struck->name().c_str(), hits ? "target" : "taget");
    engine::Log::Debug(std::string_view(line, static_cast<size_t>(std::clamp(length, 0, int(sizeof line) - 1))));
    if (hits) shot->RemoveHealth(*victim);
}

}  // namespace game
