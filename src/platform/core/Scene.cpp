/*
 * Builds, copies, searches and frees the entities of one scene. entities_ owns them in no fixed
 * order, while roots_ and the transforms' child lists hold the tree; Adopt and Free change both
 * together. A copy is built or taken from a pool, given its pose, has its references remapped and
 * its components attached, and only then is its root activated. Free ends the scripts first, then
 * detaches components, unlinks the subtree and releases it. Both work on scratch lists moved out
 * of the scene, because the hooks they run can call back into it.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Script.h"
#include "platform/core/World.h"

namespace engine {
namespace {

// Rewrites references that point at an original inside the copied tree to the copy.
class RemapVisitor : public FieldVisitor {
public:
    explicit RemapVisitor(const std::vector<std::pair<Handle, Handle>>& map) : map_(map) {}
    // Binary search on the index, so map_ must be sorted the way Wire sorts it. The whole handle
    // is compared afterwards, as an equal index alone does not prove a match. A reference to
    // something outside the copied tree finds no pair and keeps its target.
    void Reference(const char*, RefBase& ref) override {
        Handle h = ref.handle();
        auto it = std::lower_bound(map_.begin(), map_.end(), h, [](const auto& entry, Handle key) {
            return entry.first.index < key.index;
        });
        if (it != map_.end() && it->first == h) ref.SetHandle(it->second);
    }

private:
    const std::vector<std::pair<Handle, Handle>>& map_;
};

}  // namespace

// With children B and D under A, and C under B, the list is A, B, C, D. Free walks it backwards:
// D, C, B, A.
void Scene::CollectTree(Entity& root, std::vector<Entity*>& out) {
    out.push_back(&root);
    for (Transform* c : root.transform().children()) CollectTree(c->entity(), out);
}

void Scene::EndScripts(const std::vector<Entity*>& tree) {
    for (Entity* e : tree) {
        // The size is read again on each turn, since a hook that adds a component would invalidate
        // the iterators of a range loop.
        for (size_t i = 0; i < e->components_.size(); ++i) {
            auto* script = dynamic_cast<Script*>(e->components_[i].get());
            if (!script) continue;
            if (script->lastActive_) {
                script->lastActive_ = false;
                script->OnDeactivate();
            }
            if (script->created_) script->OnDestroy();
            // Comes after both hooks, so a routine started inside OnDeactivate or OnDestroy is
            // stopped as well.
            script->StopAllRoutines();
            world_->UnregisterScript(script);
        }
    }
}

Scene::Scene(World& world, std::string name, int buildIndex)
    : world_(&world), name_(std::move(name)), buildIndex_(buildIndex) {}

// Tears the scene down as a destroy of every root would, so scripts see OnDestroy and
// systems drop their components before the entities go.
Scene::~Scene() {
    // Keeps Free from offering entities to their pools, so each turn of the loop really takes a
    // root out of roots_.
    tearingDown_ = true;
    while (!roots_.empty()) Free(roots_.back());
    pools_.clear();
}

Entity* Scene::Adopt(std::unique_ptr<Entity> entity, Entity* parent) {
    Entity* e = entity.get();
    e->sceneIndex_ = entities_.size();
    entities_.push_back(std::move(entity));
    Link(e, parent);
    // Reads the parent's flag, so a parent has to be adopted before its children, as CopyTree
    // does.
    e->activeInHierarchy_ = e->activeSelf_ && !e->isTemplate_ && (!parent || parent->activeInHierarchy_);
    return e;
}

void Scene::Link(Entity* e, Entity* parent) {
    if (parent) {
        e->transform_.parent_ = &parent->transform();
        parent->transform().children_.push_back(&e->transform());
    } else {
        roots_.push_back(e);
    }
}

Entity* Scene::CreateEntity(std::string name, Entity* parent) {
    return Adopt(std::make_unique<Entity>(*this, std::move(name)), parent);
}

Entity* Scene::CreateTemplate(std::string name) {
    auto e = std::make_unique<Entity>(*this, std::move(name));
    e->isTemplate_ = true;
    e->activeSelf_ = false;
    return Adopt(std::move(e), nullptr);
}

Entity* Scene::CopyTree(const Entity& original, Entity* parent, std::vector<std::pair<Handle, Handle>>& map) {
    auto owned = std::make_unique<Entity>(*this, original.name_);
    Entity* copy = owned.get();
    copy->tag_ = original.tag_;
    copy->layer_ = original.layer_;
    copy->activeSelf_ = original.activeSelf_;
    copy->activeInHierarchy_ = false;
    Adopt(std::move(owned), parent);
    // Adopt has just derived this flag from activeSelf_ and the parent. It is cleared again so
    // that nothing in the half-built copy counts as active.
    copy->activeInHierarchy_ = false;
    copy->transform_.localPosition_ = original.transform_.localPosition_;
    copy->transform_.localRotation_ = original.transform_.localRotation_;
    copy->transform_.localScale_ = original.transform_.localScale_;
    copy->transform_.MarkDirty();
    // A copy has the room for children its original was given (a burst for its coins).
    copy->transform_.children_.reserve(original.transform_.children_.capacity());
    map.emplace_back(original.handle(), copy->handle());
    for (const auto& c : original.components_) {
        // A component skipped here or below gets no pair in the map, so a reference to it from
        // inside the copy still points at the original's component.
        if (c->destroyQueued_) continue;
        if (!c->clone_) {
            Log::Error("Instantiate: " + c->TypeName() + " on '" + original.name_ + "' cannot be copied");
            continue;
        }
        std::unique_ptr<Component> clone = c->clone_(*c);
        clone->entity_ = copy;
        clone->clone_ = c->clone_;
        clone->reset_ = c->reset_;
        map.emplace_back(c->handle(), clone->handle());
        copy->components_.push_back(std::move(clone));
    }
    for (Transform* child : original.transform_.children()) CopyTree(child->entity(), copy, map);
    return copy;
}

Entity* Scene::Instantiate(const Entity& original, Entity* parent) { return CopyAndActivate(original, parent, nullptr); }

Entity* Scene::Instantiate(const Entity& original, const Vector3& position, const Quaternion& rotation,
                           Entity* parent) {
    std::pair<Vector3, Quaternion> pose{position, rotation};
    return CopyAndActivate(original, parent, &pose);
}

// The scratch lists are borrowed by moving them out, so a copy made from inside a copy's
// hooks works with lists of its own.
Entity* Scene::CopyAndActivate(const Entity& original, Entity* parent, const std::pair<Vector3, Quaternion>* pose) {
    std::vector<std::pair<Handle, Handle>> map = std::move(copyMapScratch_);
    map.clear();
    EntityPool* pool = PoolFor(original);
    Entity* copy = pool ? pool->Acquire(original, parent, map) : CopyTree(original, parent, map);
    // The root stays out of the hierarchy until every copy exists and every reference is
    // remapped, so OnCreate sees a complete tree in its final place.
    bool rootActive = original.isTemplate_ ? true : original.activeSelf_;
    copy->activeSelf_ = false;
    // Done before Wire, so components attach at the final pose. Without a pose the original's
    // local one stands.
    if (pose) copy->transform().SetPositionAndRotation(pose->first, pose->second);
    Wire(*copy, map);
    // Handed back before activation, so a copy made from a script's OnCreate can reuse this
    // storage.
    copyMapScratch_ = std::move(map);
    copy->SetActive(rootActive);
    return copy;
}

// All references are remapped before the first OnAttach, so no component attaches while a sibling
// or child still refers to the original tree. The sort is what RemapVisitor's search relies on.
void Scene::Wire(Entity& copy, std::vector<std::pair<Handle, Handle>>& map) {
    std::sort(map.begin(), map.end(), [](const auto& a, const auto& b) { return a.first.index < b.first.index; });
    RemapVisitor remap(map);
    std::vector<Entity*> tree = std::move(treeScratch_);
    tree.clear();
    CollectTree(copy, tree);
    for (Entity* e : tree) {
        for (auto& c : e->components_) c->Fields(remap);
    }
    for (Entity* e : tree) {
        for (size_t i = 0; i < e->components_.size(); ++i) e->components_[i]->OnAttach();
    }
    treeScratch_ = std::move(tree);
}

EntityPool* Scene::PoolFor(const Entity& original) const {
    for (const auto& pool : pools_) {
        if (pool->original() == original.handle()) return pool.get();
    }
    return nullptr;
}

void Scene::Pool(const Entity& original, int size) {
    EntityPool* pool = PoolFor(original);
    // Only the growth is reserved as roots, because ReserveRoots adds up over calls. A pool of
    // size 20 asked for 50 reserves 30 more; asked for 10, it reserves none.
    const int before = pool ? pool->size() : 0;
    if (pool) pool->Reserve(size);
    else pools_.push_back(std::make_unique<EntityPool>(*this, original, size));
    // Copies in use are roots as often as not: room for all the pools' copies keeps their
    // spawning from growing the list.
    ReserveRoots(static_cast<size_t>(std::max(size - before, 0)));
}

void Scene::TopUpPools() {
    for (const auto& pool : pools_) {
        if (pool->TopUp()) return;
    }
}

Entity* Scene::Find(std::string_view name) const {
    for (const std::unique_ptr<Entity>& e : entities_) {
        if (e->activeInHierarchy_ && !e->destroyQueued_ && e->name_ == name) return e.get();
    }
    return nullptr;
}

Entity* Scene::FindWithTag(std::string_view tag) const {
    for (const std::unique_ptr<Entity>& e : entities_) {
        if (e->activeInHierarchy_ && !e->destroyQueued_ && e->tag_ == tag) return e.get();
    }
    return nullptr;
}

void Scene::RemoveRoot(Entity* e) {
    auto it = std::find(roots_.begin(), roots_.end(), e);
    if (it != roots_.end()) roots_.erase(it);
}

// Destroys an entity's subtree: scripts get OnDeactivate and OnDestroy and lose their routines,
// components detach from their systems, then the entities are freed children first.
void Scene::Free(Entity* entity) {
    // A pool that keeps the entity ends the call here: the entity stays in entities_ and none of
    // the steps below run.
    if (entity->pool_ && !tearingDown_ && entity->pool_->Keep(*entity)) return;
    std::vector<Entity*> tree = std::move(treeScratch_);
    tree.clear();
    CollectTree(*entity, tree);
    // The whole subtree is marked before any hook runs, so Find and FindWithTag no longer return
    // its entities to those hooks.
    for (Entity* e : tree) e->destroyQueued_ = true;
    EndScripts(tree);
    for (Entity* e : tree) {
        for (auto& c : e->components_) c->OnDetach();
    }
    if (entity->parent()) entity->transform_.DetachFromParent();
    else RemoveRoot(entity);
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        Entity* e = *it;
        // Components go while their entity still exists, since a destructor may use it: ~Script
        // reaches the world through entity() when it still has routines.
        e->components_.clear();
        size_t index = e->sceneIndex_;
        // Fills the gap with the last entity, which avoids shifting the list. Freeing slot 1 of 5
        // moves the entity from slot 4 to slot 1, so its sceneIndex_ must become 1 or its own
        // removal would hit the wrong slot.
        std::swap(entities_[index], entities_.back());
        entities_[index]->sceneIndex_ = index;
        entities_.pop_back();
    }
    tree.clear();
    treeScratch_ = std::move(tree);
}

void Destroy(Entity* entity, float delay) {
    if (entity) entity->world().Destroy(entity, delay);
}

void Destroy(Component* component, float delay) {
    if (component) component->world().Destroy(component, delay);
}

Entity* Instantiate(const Entity& original, const Vector3& position, const Quaternion& rotation, Entity* parent) {
    return original.scene().Instantiate(original, position, rotation, parent);
}

Entity* Instantiate(const Entity& original, Entity* parent) { return original.scene().Instantiate(original, parent); }

void Pool(const Entity& original, int size) { original.scene().Pool(original, size); }

}  // namespace engine
