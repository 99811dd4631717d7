/*
 * Derives a component's effective activity from its own flag and its entity's state, and passes
 * only changes of it to the OnActiveChanged hook.
 */
#include "platform/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "platform/core/Entity.h"
#include "platform/core/World.h"

namespace engine {

// The entity, the clone and reset functions and lastActive_ keep their defaults, so a copy belongs
// to no entity until it is attached, and its first activation counts as a change.
Component::Component(const Component& other)
    : Object(other), family_(other.family_), exactType_(other.exactType_), enabled_(other.enabled_) {}

Transform& Component::transform() const { return entity_->transform(); }

World& Component::world() const { return entity_->world(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && entity_ && entity_->activeInHierarchy() && !destroyQueued_;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    NotifyActivity();
}

void Component::NotifyActivity() {
    bool active = isActiveAndEnabled();
    if (active == lastActive_) return;
    // Stored before the hook runs, so a hook that calls SetEnabled is compared with the new state.
    lastActive_ = active;
    OnActiveChanged(active);
}

std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace engine
