#pragma once
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/core/Object.h"

namespace engine {

class Entity;
class Scene;

// Destroyed copies of one original kept for reuse, so that spawning a short-lived object (a
// bullet, a damage number, a flying coin) neither builds nor frees a tree in the match. Owned
// by the scene (Scene::Pool). A kept copy is inactive and outside the hierarchy; its handles
// are renewed when it is kept, so references to its earlier life read as empty. Taking it
// resets every entity and component from the original, so it starts as a new copy would.
class EntityPool {
public:
    EntityPool(Scene& scene, const Entity& original, int size);
    EntityPool(const EntityPool&) = delete;
    EntityPool& operator=(const EntityPool&) = delete;
    ~EntityPool();

    Handle original() const { return original_; }
    // Keeps at least `size` copies once topped up.
    void Reserve(int size);
    // Makes one more copy to keep, if fewer than the size exist; false when none was needed.
    bool TopUp();
    // A copy of `original` (the pool's) under `parent`, inactive: a kept one reset from the
    // original, or a new one when none is kept. `map` gets (original's handle, copy's handle)
    // for every object of the tree; the scene remaps and activates the copy.
    Entity* Acquire(const Entity& original, Entity* parent, std::vector<std::pair<Handle, Handle>>& map);
    // Keeps a copy being destroyed: its scripts see OnDeactivate and OnDestroy and lose their
    // routines, and it leaves the hierarchy. False (nothing done) when its tree no longer has
    // the original's shape or the original is gone: then it is freed as usual.
    bool Keep(Entity& copy);
    // The copies it keeps at least once topped up.
    int size() const { return size_; }

private:
    static bool SameShape(const Entity& copy, const Entity& original);
    static void Reset(Entity& copy, const Entity& original, std::vector<std::pair<Handle, Handle>>& map);
    void Retire(Entity& copy);
    const Entity* Original() const;

    Scene* scene_;
    Handle original_;
    int size_ = 0;
    int made_ = 0;
    std::vector<Entity*> kept_;
    std::vector<Entity*> tree_;
    std::vector<std::pair<Handle, Handle>> map_;
};

}  // namespace engine
