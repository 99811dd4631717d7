/*
 * Folds a match's state into one 64-bit number. The clock and random state go in first, then each
 * car's values in turn, so a value added or dropped here makes digests already stored in journals
 * stop matching.
 */
#include "app/journal/MatchDigest.h"

#include "app/autopilot/CarOf.h"
#include "combat/CarUIManager.h"
#include "flow/GameManager.h"
#include "platform/core/Digest.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsBody.h"

namespace app {

uint64_t MatchDigest::Of(engine::World& world) {
    engine::Digest digest;
    digest.Add(world.time().time);
    digest.Add(static_cast<uint64_t>(world.time().frameCount));
    for (uint32_t word : world.random().State()) digest.Add(static_cast<uint64_t>(word));
    const game::GameManager* manager = game::GameManager::Instance();
    // With no manager the digest covers the clock, frame count and random state alone.
    if (!manager) return digest.value();
    digest.Add(static_cast<uint64_t>(manager->gameState));
    for (const auto& root : manager->PlayerS) {
        const game::ParentCalculater* car = CarOf(root);
        if (!car) continue;
        digest.Add(car->thisname);
        const engine::Transform& pose = DrivenTransform(*car);
        digest.Add(pose.position());
        digest.Add(pose.rotation());
        if (const engine::Entity* body = car->body.get()) {
            if (const auto* physics = body->Get<engine::PhysicsBody>()) {
                digest.Add(physics->velocity());
                digest.Add(physics->angularVelocity());
            }
        }
        // The size counts empty entries too, though they add no name: three entries with one empty
        // add 3 and two names.
        digest.Add(static_cast<uint64_t>(car->_mainList.size()));
        for (const auto& detail : car->_mainList) {
            if (const engine::Entity* e = detail.get()) digest.Add(e->name());
        }
        const game::CarUIManager* bar = car->_caruimanager.get();
        // -1 keeps a car with no bar apart from one whose bar stands at 0.
        digest.Add(static_cast<uint64_t>(bar ? bar->_healthCount : -1));
        digest.Add(static_cast<uint64_t>(car->_dieForUi));
        digest.Add(static_cast<uint64_t>(car->killCount));
    }
    return digest.value();
}

}  // namespace app
