/*
 * Throws a touching car away from the trigger, reaching its physics body through the frame's
 * FrameDetect marker.
 */
#include "weapons/DetectForceBeh.h"

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "weapons/FrameDetect.h"

namespace game {

void DetectForceBeh::OnTriggerContact(engine::Collider& other) {
    engine::Entity& frame = other.entity();
    if (!frame.CompareTag("CarFrame")) return;
    auto* marker = frame.Get<FrameDetect>();
    engine::Entity* body = marker ? marker->body.get() : nullptr;
    auto* physics = body ? body->Get<engine::PhysicsBody>() : nullptr;
    if (!physics) return;
    // Cleared first so the approach speed cannot offset the push. A body 2 units away then gets an
    // impulse of 200.
    physics->SetVelocity(engine::Vector3(0));
    physics->AddForce((body->transform().position() - transform().position()) * kPush, engine::ForceMode::Impulse);
}

}  // namespace game
