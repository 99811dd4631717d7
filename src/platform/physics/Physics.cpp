/*
 * Forwards script queries to the current world's PhysicsWorld, looked up anew on each call;
 * without a current world they give a miss, -1 or an empty mask.
 */
#include "platform/physics/Physics.h"

#include "platform/core/World.h"

namespace engine {
namespace {
PhysicsWorld* CurrentPhysics() {
    World* world = World::Current();
    return world ? &world->System<PhysicsWorld>() : nullptr;
}
}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance,
                      uint32_t layerMask, bool hitTriggers) {
    PhysicsWorld* physics = CurrentPhysics();
    return physics && physics->Raycast(origin, direction, hit, maxDistance, layerMask, hitTriggers);
}

int Physics::NameToLayer(std::string_view name) {
    PhysicsWorld* physics = CurrentPhysics();
    return physics ? physics->NameToLayer(name) : -1;
}

uint32_t Physics::LayerMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    // Bit turns the -1 of an unknown name into 0; layers 0 and 4 give 1 | 16 = 17.
    for (std::string_view name : names) mask |= PhysicsLayers::Bit(NameToLayer(name));
    return mask;
}

}  // namespace engine
