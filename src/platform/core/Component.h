#pragma once
#include <memory>
#include <string>
#include <type_traits>

#include "platform/core/Fields.h"
#include "platform/core/Object.h"

namespace engine {

class Entity;
class Transform;
class World;

// A component class that heads a family (see Component::family).
template <class T>
concept HeadsFamily = requires { typename T::FamilyRoot; } && std::is_same_v<typename T::FamilyRoot, T>;

// A piece of behaviour or data on an entity. The entity owns it; everything else holds a Ref.
// Engine components (colliders, renderers, agents) override the On* engine hooks below to
// register with their system; game scripts derive from Script instead.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    ~Component() override = default;

    Entity& entity() const { return *entity_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an entity that is active in the hierarchy.
    bool isActiveAndEnabled() const;
    // Destroy was called; the component goes at the end of the frame.
    bool destroyQueued() const { return destroyQueued_; }

    // The component's editor-set fields, in declaration order.
    virtual void Fields(FieldVisitor&) {}
    // The class name, for reports and logs.
    std::string TypeName() const;
    // A tag a base class sets so its system can pick its components out of an entity's list
    // without a cast per component (casts that miss walk the class tree and compare names).
    // A base that declares `using FamilyRoot = Itself;` and tags itself with FamilyTagOf<Itself>
    // is found by Entity::Get through its tag.
    const void* family() const { return family_; }
    template <class Root>
    static const void* FamilyTagOf() {
        static const char tag = 0;
        return &tag;
    }
    // The tag of the component's own class (FamilyTagOf its class), set when it is added, so a
    // final class is found by one comparison: type_info comparisons that miss compare names.
    const void* exactType() const { return exactType_; }

protected:
    // Only scripts are reset by assignment (see EntityPool); the entity, the identity and the
    // engine's bookkeeping stay.
    Component& operator=(const Component& other) {
        enabled_ = other.enabled_;
        return *this;
    }
    // Called once the component sits on its entity (after Add, or in a copy made by Instantiate
    // once the whole copied tree exists).
    virtual void OnAttach() {}
    // Called before the component is destroyed.
    virtual void OnDetach() {}
    // Called when isActiveAndEnabled() changes.
    virtual void OnActiveChanged(bool /*active*/) {}
    void SetFamily(const void* family) { family_ = family; }

private:
    friend class Entity;
    friend class Scene;
    friend class World;
    friend class EntityPool;
    using CloneFn = std::unique_ptr<Component> (*)(const Component&);
    // Makes `to` (of the same class as `from`) what a new copy of `from` would be.
    using ResetFn = void (*)(Component& to, const Component& from);

    Entity* entity_ = nullptr;
    CloneFn clone_ = nullptr;
    ResetFn reset_ = nullptr;
    const void* family_ = nullptr;
    const void* exactType_ = nullptr;
    bool enabled_ = true;
    bool destroyQueued_ = false;
    bool lastActive_ = false;

    void NotifyActivity();
};

}  // namespace engine
