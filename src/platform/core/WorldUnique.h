#pragma once
#include <cstddef>

#include "platform/core/Ref.h"
#include "platform/core/WorldLocal.h"

namespace engine {

// The static instance of a manager the game makes unique: one per world, set from the
// manager's own world and read from the current one. Reads like the Ref it holds (empty once
// the manager's entity is destroyed).
template <class T>
class WorldUnique {
public:
    T* get() const { return ref_->get(); }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

    WorldUnique& operator=(T* instance) {
        ref_.Of(instance ? &instance->world() : World::Current()) = instance;
        return *this;
    }
    WorldUnique& operator=(std::nullptr_t) {
        *ref_ = nullptr;
        return *this;
    }

private:
    WorldLocal<Ref<T>> ref_;
};

}  // namespace engine
