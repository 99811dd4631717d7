#pragma once
#include <cstddef>
#include <memory>

#include "platform/core/World.h"

namespace engine {

// A value every world has its own of: what the game keeps "static" (a scene's unique manager,
// an event that outlives scenes, the store the services facade points at) is static within its
// world, so two worlds side by side in one process (a kill-cam beside its match) never see
// each other's. Declared as a static; read through the current world, or through a value of
// its own while no world exists (tests of a lone script). Made on first use, with the world.
template <class T>
class WorldLocal {
public:
    WorldLocal() : index_(World::NextLocalIndex()) {}
    WorldLocal(const WorldLocal&) = delete;
    WorldLocal& operator=(const WorldLocal&) = delete;

    T& Of(World* world) const {
        if (!world) return loose_;
        std::shared_ptr<void>& slot = world->LocalSlot(index_);
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }
    T& get() const { return Of(World::Current()); }
    T& operator*() const { return get(); }
    T* operator->() const { return &get(); }

private:
    size_t index_;
    mutable T loose_{};
};

}  // namespace engine
