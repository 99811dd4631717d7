#pragma once
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace engine {

class EntityPool;
class Scene;
class World;

// An object in a scene: name, tag, layer, active flag, a transform and its components.
// The scene owns entities and an entity owns its components; everything else holds a Ref.
class Entity : public Object {
public:
    Entity(Scene& scene, std::string name);
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    ~Entity() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Only a change of activeInHierarchy runs hooks; activating an active entity runs nothing.
    void SetActive(bool active);
    bool isTemplate() const { return isTemplate_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    World& world() const;

    // The parent entity, or nullptr at the scene root.
    Entity* parent() const;
    int childCount() const { return transform_.childCount(); }
    // The child at index, or nullptr when out of range.
    Entity* child(int index) const;
    // The first direct child with this name, or nullptr.
    Entity* FindChild(std::string_view name) const;
    void SetParent(Entity* parent, bool keepWorld = true) {
        transform_.SetParent(parent ? &parent->transform() : nullptr, keepWorld);
    }

    template <class T, class... Args>
    T* Add(Args&&... args) {
        return AddSwitched<T>(true, std::forward<Args>(args)...);
    }
    // Adds the component switched off from the start, never on in between as with Add and
    // then SetEnabled(false): a body added so makes nothing in the physics until it is enabled.
    template <class T, class... Args>
    T* AddDisabled(Args&&... args) {
        return AddSwitched<T>(false, std::forward<Args>(args)...);
    }

    template <class T>
    T* Get() const {
        for (const auto& c : components_) {
            if (auto* t = As<T>(c.get()); t && !c->destroyQueued_) return t;
        }
        return nullptr;
    }
    template <class T>
    T* GetInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetInParent() const;
    template <class T>
    void GetAllInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    // Calls fn(T&) for each as GetAllInChildren would list them, without a list. fn must not
    // change the hierarchy.
    template <class T, class Fn>
    void ForEachInChildren(Fn&& fn, bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    friend class Transform;
    friend class World;
    friend class EntityPool;

    template <class T, class... Args>
    T* AddSwitched(bool enabled, Args&&... args);

    // A final class is matched by its exact type's tag and a family root by its family tag: a
    // dynamic_cast that misses walks the component's class tree comparing names, and lookups
    // run in hot loops.
    template <class T>
    static T* As(Component* c) {
        if constexpr (std::is_final_v<T>) {
            return c->exactType() == Component::FamilyTagOf<T>() ? static_cast<T*>(c) : nullptr;
        } else if constexpr (HeadsFamily<T>) {
            return c->family() == Component::FamilyTagOf<T>() ? static_cast<T*>(c) : nullptr;
        } else {
            return dynamic_cast<T*>(c);
        }
    }

    Component* Attach(std::unique_ptr<Component> component, Component::CloneFn clone, Component::ResetFn reset);
    void RemoveComponent(Component* component);
    void BeforeReparent();
    void AfterReparent();
    void UpdateHierarchyActivity();
    int RootIndex() const;

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool isTemplate_ = false;
    bool destroyQueued_ = false;
    size_t sceneIndex_ = 0;
    // The pool a copy goes back to when destroyed (a copy of a pooled original), or nullptr.
    EntityPool* pool_ = nullptr;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T* Entity::AddSwitched(bool enabled, Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "only components can be added");
    Component::CloneFn clone = nullptr;
    Component::ResetFn reset = nullptr;
    constexpr bool isScript = requires { T::template HooksOf<T>(); };
    if constexpr (std::is_copy_constructible_v<T>) {
        clone = [](const Component& c) -> std::unique_ptr<Component> {
            return std::make_unique<T>(static_cast<const T&>(c));
        };
        // A script's fields are plain data and assign without allocating; an engine
        // component's copy constructor knows what of it is state to copy, so it is rebuilt
        // in place with it, unless it offers a cheaper ResetFrom of its own.
        if constexpr (requires(T& t, const T& o) { t.ResetFrom(o); }) {
            reset = [](Component& to, const Component& from) { static_cast<T&>(to).ResetFrom(static_cast<const T&>(from)); };
        } else if constexpr (isScript && std::is_copy_assignable_v<T>) {
            reset = [](Component& to, const Component& from) { static_cast<T&>(to) = static_cast<const T&>(from); };
        } else {
            reset = [](Component& to, const Component& from) {
                T& t = static_cast<T&>(to);
                t.~T();
                new (&t) T(static_cast<const T&>(from));
            };
        }
    }
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    component->enabled_ = enabled;
    component->exactType_ = Component::FamilyTagOf<T>();
    if constexpr (isScript) component->hooks_ = T::template HooksOf<T>();
    return static_cast<T*>(Attach(std::move(component), clone, reset));
}

template <class T>
T* Entity::GetInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = Get<T>()) return t;
    for (Transform* c : transform_.children()) {
        if (T* t = c->entity().GetInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
T* Entity::GetInParent() const {
    for (const Entity* e = this; e; e = e->parent()) {
        if (T* t = e->Get<T>()) return t;
    }
    return nullptr;
}

template <class T, class Fn>
void Entity::ForEachInChildren(Fn&& fn, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_) {
        if (auto* t = As<T>(c.get()); t && !c->destroyQueued_) fn(*t);
    }
    for (Transform* c : transform_.children()) c->entity().ForEachInChildren<T>(fn, includeInactive);
}

template <class T>
void Entity::GetAllInChildren(std::vector<T*>& out, bool includeInactive) const {
    ForEachInChildren<T>([&out](T& t) { out.push_back(&t); }, includeInactive);
}

}  // namespace engine
