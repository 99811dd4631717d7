/*
 * Keeps an entity's effective activity in step with its own flag and its ancestors, and manages
 * its components' lifetime. SetActive and AfterReparent both lead to UpdateHierarchyActivity,
 * which notifies the components and then descends to the children.
 */
#include "platform/core/Entity.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Script.h"
#include "platform/core/World.h"

namespace engine {

Entity::Entity(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)), transform_(*this) {}

Entity::~Entity() = default;

World& Entity::world() const { return scene_->world(); }

Entity* Entity::parent() const {
    Transform* p = transform_.parent();
    return p ? &p->entity() : nullptr;
}

Entity* Entity::child(int index) const {
    Transform* c = transform_.GetChild(index);
    return c ? &c->entity() : nullptr;
}

Entity* Entity::FindChild(std::string_view name) const {
    for (Transform* c : transform_.children()) {
        if (c->entity().name() == name) return &c->entity();
    }
    return nullptr;
}

void Entity::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    UpdateHierarchyActivity();
}

// Hooks may change the hierarchy under us, so children and components are walked by index
// and bounds are re-read after each call.
void Entity::UpdateHierarchyActivity() {
    Entity* p = parent();
    bool active = activeSelf_ && !isTemplate_ && !destroyQueued_ && (p ? p->activeInHierarchy_ : true);
    // An unchanged result ends the walk, as children depend on this entity only through
    // activeInHierarchy_; activating a child under an inactive parent stops here.
    if (active == activeInHierarchy_) return;
    activeInHierarchy_ = active;
    if (!active) {
        // Stops the routines of all scripts here before the first component is notified.
        for (size_t i = 0; i < components_.size(); ++i) {
            if (auto* script = dynamic_cast<Script*>(components_[i].get())) script->StopAllRoutines();
        }
    }
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->NotifyActivity();
    for (int i = 0; i < transform_.childCount(); ++i) transform_.GetChild(i)->entity().UpdateHierarchyActivity();
}

Component* Entity::Attach(std::unique_ptr<Component> component, Component::CloneFn clone, Component::ResetFn reset) {
    Component* c = component.get();
    // The back pointer must be set before OnAttach, which may use entity() or world().
    c->entity_ = this;
    c->clone_ = clone;
    c->reset_ = reset;
    components_.push_back(std::move(component));
    c->OnAttach();
    c->NotifyActivity();
    return c;
}

void Entity::RemoveComponent(Component* component) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [&](const auto& c) { return c.get() == component; });
    if (it == components_.end()) return;
    // Holding the component in a local takes it out of the list while the hooks run, yet keeps it
    // alive until the function returns.
    std::unique_ptr<Component> owned = std::move(*it);
    components_.erase(it);
    if (auto* script = dynamic_cast<Script*>(component)) {
        // A script last reported inactive gets no OnDeactivate, and one never created gets no
        // OnDestroy.
        if (component->lastActive_) script->OnDeactivate();
        if (script->created_) script->OnDestroy();
        script->StopAllRoutines();
        world().UnregisterScript(script);
    }
    component->OnDetach();
}

// Must run while the old parent is still set, since parent() decides whether the entity is listed
// as a root; AfterReparent needs the new one in place.
void Entity::BeforeReparent() {
    if (!parent()) scene_->RemoveRoot(this);
}

void Entity::AfterReparent() {
    if (!parent()) scene_->AddRoot(this);
    UpdateHierarchyActivity();
}

// For an entity that is not a root this gives the number of roots, one past the last index.
int Entity::RootIndex() const {
    const auto& roots = scene_->roots();
    return static_cast<int>(std::find(roots.begin(), roots.end(), this) - roots.begin());
}

}  // namespace engine
