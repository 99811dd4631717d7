#pragma once

namespace engine {
class Entity;
}

namespace game {

// Switches of the mesh renderers the garage shows and hides parts with. Each call is a no-op
// for a missing entity, child or renderer, so a sparse editor layout never crashes.
class PartRenderers {
public:
    static void Set(engine::Entity* entity, bool on);
    // The renderer of `entity`'s child `index`.
    static void SetChild(engine::Entity* entity, int index, bool on);
    // The renderers of all direct children of `entity` that have one.
    static void SetChildren(engine::Entity* entity, bool on);
    static bool HasChildren(const engine::Entity* entity);
};

}  // namespace game
