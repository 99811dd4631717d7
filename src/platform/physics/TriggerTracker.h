#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Object.h"

class btBroadphaseInterface;

namespace engine {

class Collider;
class PhysicsLayers;
class World;

// Keeps the set of overlapping (trigger, collider) pairs from one step to the next and
// delivers the pairs that began. Pairs are held by handle, so a collider destroyed or switched
// off in between never leaves a dangling entry; delivery re-checks both sides before each call.
class TriggerTracker {
public:
    // Finds every pair overlapping now (a trigger and another enabled collider on layers that
    // touch, not carried by the same body) and queues those that were not overlapping before.
    // The broadphase must hold current bounds.
    void Scan(const std::vector<Collider*>& colliders, const PhysicsLayers& layers, btBroadphaseInterface& broadphase);
    // Calls OnTriggerContact on both entities' scripts for each queued pair, then clears the
    // queue. Scripts may destroy, deactivate or re-parent anything meanwhile.
    void Deliver(World& world);
    // Drops the pairs of a collider that was switched off, so they begin anew if it comes back.
    void Forget(const Collider& collider);
    void Clear();

private:
    // Ordered by the colliders' creation serials, so contacts are delivered in the same
    // order in every world that repeats this one.
    struct Pair {
        uint64_t triggerSerial;
        uint64_t otherSerial;
        Handle trigger;
        Handle other;
        bool operator==(const Pair&) const = default;
        bool operator<(const Pair& o) const;
    };

    std::vector<Pair> found_;
    std::vector<Pair> touching_;
    std::vector<Pair> began_;
};

}  // namespace engine
