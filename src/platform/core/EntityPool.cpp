#include "platform/core/EntityPool.h"

#include <typeinfo>

#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/core/Script.h"
#include "platform/core/World.h"

namespace engine {
EntityPool::EntityPool(Scene& scene, const Entity& original, int size)
    : scene_(&scene), original_(original.handle()) {
    Reserve(size);
}

// Kept copies are out of the hierarchy, so the scene's teardown does not reach them.
EntityPool::~EntityPool() {
    for (Entity* copy : kept_) scene_->Free(copy);
}

void EntityPool::Reserve(int size) {
    if (size > size_) {
        size_ = size;
        // Room for a pool that grows past its size, and for the trees it keeps.
        kept_.reserve(2 * static_cast<size_t>(size));
        tree_.reserve(64);
    }
}

const Entity* EntityPool::Original() const { return static_cast<const Entity*>(Object::Resolve(original_)); }

bool EntityPool::TopUp() {
    const Entity* original = Original();
    if (!original || made_ >= size_) return false;
    map_.clear();
    Entity* copy = scene_->CopyTree(*original, nullptr, map_);
    scene_->RemoveRoot(copy);
    copy->activeSelf_ = false;
    copy->pool_ = this;
    scene_->Wire(*copy, map_);
    ++made_;
    kept_.push_back(copy);
    return true;
}

Entity* EntityPool::Acquire(const Entity& original, Entity* parent, std::vector<std::pair<Handle, Handle>>& map) {
    Entity* copy;
    if (!kept_.empty()) {
        copy = kept_.back();
        kept_.pop_back();
        Reset(*copy, original, map);
        scene_->Link(copy, parent);
    } else {
        copy = scene_->CopyTree(original, parent, map);
        ++made_;
    }
    copy->pool_ = this;
    return copy;
}

bool EntityPool::SameShape(const Entity& copy, const Entity& original) {
    if (copy.components_.size() != original.components_.size() || copy.childCount() != original.childCount()) {
        return false;
    }
    for (size_t i = 0; i < copy.components_.size(); ++i) {
        const Component& c = *copy.components_[i];
        const Component& o = *original.components_[i];
        if (typeid(c) != typeid(o) || !c.reset_ || c.destroyQueued_ || o.destroyQueued_) return false;
    }
    for (int i = 0; i < copy.childCount(); ++i) {
        if (!SameShape(*copy.child(i), *original.child(i))) return false;
    }
    return true;
}

// The copy's scripts end their life as they would in a destroy; the components stay on the
// copy (registered with their systems, inactive) until the next Acquire resets them.
bool EntityPool::Keep(Entity& copy) {
    const Entity* original = Original();
    if (!original || !SameShape(copy, *original)) return false;
    // A list of its own: an OnDestroy that instantiates uses the scene's scratch list.
    tree_.clear();
    Scene::CollectTree(copy, tree_);
    scene_->EndScripts(tree_);
    for (Entity* e : tree_) {
        for (const auto& component : e->components_) {
            if (auto* script = dynamic_cast<Script*>(component.get())) {
                script->created_ = false;
                script->started_ = false;
            }
        }
    }
    // An OnDestroy may have changed the tree; then it goes the usual way.
    if (!SameShape(copy, *original)) return false;
    Retire(copy);
    return true;
}

void EntityPool::Retire(Entity& copy) {
    if (copy.parent()) copy.transform_.DetachFromParent();
    else scene_->RemoveRoot(&copy);
    copy.activeSelf_ = false;
    copy.UpdateHierarchyActivity();
    for (Entity* e : tree_) {
        e->Renew();
        for (auto& c : e->components_) c->Renew();
    }
    kept_.push_back(&copy);
}

void EntityPool::Reset(Entity& copy, const Entity& original, std::vector<std::pair<Handle, Handle>>& map) {
    copy.name_ = original.name_;
    copy.tag_ = original.tag_;
    copy.layer_ = original.layer_;
    copy.activeSelf_ = original.activeSelf_;
    copy.activeInHierarchy_ = false;
    copy.transform_.SetLocalPositionAndRotation(original.transform_.localPosition(), original.transform_.localRotation());
    copy.transform_.SetLocalScale(original.transform_.localScale());
    map.emplace_back(original.handle(), copy.handle());
    for (size_t i = 0; i < copy.components_.size(); ++i) {
        Component& c = *copy.components_[i];
        const Component& o = *original.components_[i];
        Entity* entity = c.entity_;
        const Component::CloneFn clone = c.clone_;
        const Component::ResetFn reset = c.reset_;
        // Attached again with the rest of the tree once the references are remapped.
        c.OnDetach();
        reset(c, o);
        c.entity_ = entity;
        c.clone_ = clone;
        c.reset_ = reset;
        map.emplace_back(o.handle(), c.handle());
    }
    for (int i = 0; i < copy.childCount(); ++i) Reset(*copy.child(i), *original.child(i), map);
}

}  // namespace engine
