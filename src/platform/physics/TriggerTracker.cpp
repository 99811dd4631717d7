/*
 * Turns the colliders' current overlaps into one-time contact events. Scan asks the broadphase for
 * candidates near each standalone trigger, narrows them with filters and an exact box test, then
 * subtracts the previous scan's pairs to leave those that began. Deliver resolves the handles and
 * hands each new pair to the world, once per side. touching_ is the memory between scans, and a
 * second Scan without a Deliver between them discards what was queued.
 */
#include "platform/physics/TriggerTracker.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <iterator>

#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/physics/BulletConversions.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsLayers.h"

namespace engine {

// Compares serials alone, trigger side first: (3, 9) sorts before (4, 1), and (4, 1) before (4,
// 2).
bool TriggerTracker::Pair::operator<(const Pair& o) const {
    if (triggerSerial != o.triggerSerial) return triggerSerial < o.triggerSerial;
    return otherSerial < o.otherSerial;
}

void TriggerTracker::Scan(const std::vector<Collider*>& colliders, const PhysicsLayers& layers,
                          btBroadphaseInterface& broadphase) {
    // Collects the colliders near one trigger that overlap it exactly.
    struct Collector : btBroadphaseAabbCallback {
        const Collider* trigger = nullptr;
        const OrientedBox* box = nullptr;
        const PhysicsLayers* layers = nullptr;
        std::vector<Pair>* out = nullptr;

        bool process(const btBroadphaseProxy* proxy) override {
            const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (const Collider* c = Collider::OfObject(object)) {
                Visit(*c);
            } else if (const PhysicsBody* b = PhysicsBody::OfObject(object)) {
                // A body's one Bullet object stands for all its colliders, so each is tested by
                // itself, even those far from the trigger.
                for (const Collider* c : b->colliders()) Visit(*c);
            }
            return true;
        }

        void Visit(const Collider& other) const {
            if (&other == trigger || !other.isActiveAndEnabled()) return;
            // Two overlapping triggers are one pair, found from the side made first.
            if (other.isTrigger() && other.serial() < trigger->serial()) return;
            // The null test comes first because two colliders without a body both have a null
            // attachedBody and would otherwise count as carried together.
            if (trigger->attachedBody() && trigger->attachedBody() == other.attachedBody()) return;
            if (!layers->LayersCollide(trigger->entity().layer(), other.entity().layer())) return;
            if (!box->Overlaps(other.worldBox())) return;
            out->push_back({trigger->serial(), other.serial(), trigger->handle(), other.handle()});
        }
    };

    // Pairs are as many as the colliders at most in practice (cars bunched up in a corner
    // included): room for that much, made when the colliders are added, not when cars meet.
    if (found_.capacity() < colliders.size()) {
        // All three lists get the room, since found_ and touching_ trade buffers at the end of
        // each scan.
        for (std::vector<Pair>* list : {&found_, &touching_, &began_}) list->reserve(colliders.size());
    }
    found_.clear();
    Collector collector;
    collector.layers = &layers;
    collector.out = &found_;
    for (const Collider* trigger : colliders) {
        if (!trigger->isTrigger() || trigger->placement_ != Collider::Placement::Standalone) continue;
        const OrientedBox& box = trigger->worldBox();
        const Bounds bounds = box.bounds();
        collector.trigger = trigger;
        collector.box = &box;
        broadphase.aabbTest(bullet::ToBullet(bounds.min()), bullet::ToBullet(bounds.max()), collector);
    }
    // Both steps below need this order: unique drops only neighbouring equals, and set_difference
    // wants both ranges sorted alike. touching_ is sorted already, being an earlier found_ from
    // which Forget erases without reordering.
    std::sort(found_.begin(), found_.end());
    found_.erase(std::unique(found_.begin(), found_.end()), found_.end());
    began_.clear();
    // With (1,2) and (1,5) touching before and (1,2) and (3,4) found now, only (3,4) is queued;
    // (1,5) ended and drops out without an event.
    std::set_difference(found_.begin(), found_.end(), touching_.begin(), touching_.end(), std::back_inserter(began_));
    touching_.swap(found_);
}

void TriggerTracker::Deliver(World& world) {
    auto live = [](Handle h) {
        auto* c = static_cast<Collider*>(Object::Resolve(h));
        return c && c->isActiveAndEnabled() ? c : nullptr;
    };
    for (const Pair& pair : began_) {
        Collider* trigger = live(pair.trigger);
        Collider* other = live(pair.other);
        if (!trigger || !other) continue;
        world.DeliverTriggerContact(trigger->entity(), *other);
        // The first delivery may have switched either side off or destroyed it.
        trigger = live(pair.trigger);
        other = live(pair.other);
        if (!trigger || !other) continue;
        world.DeliverTriggerContact(other->entity(), *trigger);
    }
    began_.clear();
}

void TriggerTracker::Forget(const Collider& collider) {
    const Handle h = collider.handle();
    // Pairs already queued in began_ stay, so Deliver's loop over it is not disturbed; its live
    // checks skip a collider that is switched off.
    std::erase_if(touching_, [h](const Pair& p) { return p.trigger == h || p.other == h; });
}

// With touching_ emptied too, whatever still overlaps at the next Scan counts as begun again.
void TriggerTracker::Clear() {
    found_.clear();
    touching_.clear();
    began_.clear();
}

}  // namespace engine
