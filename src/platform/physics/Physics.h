#pragma once
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"

namespace engine {

// Static physics queries for scripts, on the current world's PhysicsWorld.
class Physics {
public:
    static constexpr float kInfinity = PhysicsWorld::kInfinity;
    static constexpr uint32_t kAllLayers = PhysicsLayers::kAllLayers;

    // See PhysicsWorld::Raycast. False when the world has no physics.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit = nullptr,
                        float maxDistance = kInfinity, uint32_t layerMask = kAllLayers, bool hitTriggers = false);
    // The layer with this name, or −1.
    static int NameToLayer(std::string_view name);
    // A mask of the named layers; unknown names add nothing.
    static uint32_t LayerMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
