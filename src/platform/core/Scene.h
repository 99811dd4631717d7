#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/EntityPool.h"
#include "platform/core/Math.h"

namespace engine {

class World;

// A loaded scene: owns its entities. Built by a scene function from the build list; replaced
// whole by a scene load.
class Scene {
public:
    Scene(World& world, std::string name, int buildIndex);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    World& world() const { return *world_; }
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }

    // A new active entity at the origin, under `parent` (nullptr: a root).
    Entity* CreateEntity(std::string name, Entity* parent = nullptr);
    // A template: an inactive root whose copies (Instantiate) start active.
    Entity* CreateTemplate(std::string name);

    // Deep copy of `original`'s tree at a world pose, under `parent` (nullptr: a root).
    // References that point inside the copied tree are remapped to the copies.
    Entity* Instantiate(const Entity& original, const Vector3& position, const Quaternion& rotation,
                        Entity* parent = nullptr);
    // Deep copy keeping the original's local pose, under `parent`.
    Entity* Instantiate(const Entity& original, Entity* parent = nullptr);
    // Keeps destroyed copies of `original` for reuse (EntityPool): Instantiate then takes a
    // kept copy, reset from the original, in place of building a new one. `size` copies are
    // made ahead, one a frame (TopUpPools), so a scene's set-up can ask for them at no cost.
    void Pool(const Entity& original, int size);
    // Makes one copy for the first pool still short of its size. Called once a frame: the
    // arena's hundred kept copies are made over its countdown.
    void TopUpPools();

    // The first active entity with this name, in hierarchy order; nullptr if none.
    Entity* Find(std::string_view name) const;
    Entity* FindWithTag(std::string_view tag) const;
    // Root entities in order.
    const std::vector<Entity*>& roots() const { return roots_; }
    // Room for `count` more roots: a set-up that knows what it will cut loose (a death's
    // wheels, a pool's copies) keeps the match from growing the list. The room adds up over
    // the calls, so what several set-ups asked for is there at once.
    void ReserveRoots(size_t count) {
        if (count == 0) return;
        looseRoots_ += count;
        roots_.reserve(roots_.size() + looseRoots_);
    }
    size_t entityCount() const { return entities_.size(); }

private:
    friend class Entity;
    friend class Transform;
    friend class World;
    friend class EntityPool;

    Entity* Adopt(std::unique_ptr<Entity> entity, Entity* parent);
    void Link(Entity* e, Entity* parent);
    // Remaps the copy's references into its own tree and attaches its components.
    void Wire(Entity& copy, std::vector<std::pair<Handle, Handle>>& map);
    EntityPool* PoolFor(const Entity& original) const;
    Entity* CopyAndActivate(const Entity& original, Entity* parent, const std::pair<Vector3, Quaternion>* pose);
    Entity* CopyTree(const Entity& original, Entity* parent, std::vector<std::pair<Handle, Handle>>& map);
    void Free(Entity* entity);
    // `root` and everything below it, parents first.
    static void CollectTree(Entity& root, std::vector<Entity*>& out);
    // The scripts of `tree` end their life as in a destroy: deactivated, destroyed, their
    // routines stopped, unregistered from the world.
    void EndScripts(const std::vector<Entity*>& tree);
    void AddRoot(Entity* e) { roots_.push_back(e); }
    void RemoveRoot(Entity* e);

    World* world_;
    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<Entity>> entities_;
    std::vector<Entity*> roots_;
    // Reused by copies and frees so that spawning and destroying allocate no lists.
    std::vector<Entity*> treeScratch_;
    std::vector<std::pair<Handle, Handle>> copyMapScratch_;
    std::vector<std::unique_ptr<EntityPool>> pools_;
    // Roots that set-ups said may come loose in the scene (ReserveRoots).
    size_t looseRoots_ = 0;
    bool tearingDown_ = false;
};

// Deferred destruction, at the end of the frame (or the first frame end after `delay` seconds).
void Destroy(Entity* entity, float delay = 0);
void Destroy(Component* component, float delay = 0);
// Copies an entity or template into the entity's own scene.
Entity* Instantiate(const Entity& original, const Vector3& position, const Quaternion& rotation,
                    Entity* parent = nullptr);
Entity* Instantiate(const Entity& original, Entity* parent = nullptr);
// Scene::Pool in the original's own scene.
void Pool(const Entity& original, int size);

}  // namespace engine
