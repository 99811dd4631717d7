#pragma once
#include <cstddef>
#include <type_traits>

#include "platform/core/Object.h"

namespace engine {

// A weak handle to an entity or component. Reads as empty once its target is destroyed.
// Holds no ownership; a raw pointer obtained from it is valid only inside the current call.
class RefBase {
public:
    RefBase() = default;
    explicit RefBase(const Object* object) : handle_(object ? object->handle() : Handle{}) {}

    Object* GetObject() const { return Object::Resolve(handle_); }
    Handle handle() const { return handle_; }
    void SetHandle(Handle h) { handle_ = h; }
    explicit operator bool() const { return GetObject() != nullptr; }

private:
    Handle handle_;
};

template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(T* object) : RefBase(object) {}
    Ref(std::nullptr_t) {}
    template <class U>
        requires std::is_base_of_v<T, U>
    Ref(const Ref<U>& other) : RefBase(other.get()) {}

    // The target, or nullptr once destroyed. A Ref is only ever created from a T, and a slot's
    // generation changes on destruction, so the cast is safe.
    T* get() const { return static_cast<T*>(GetObject()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    bool operator==(const Ref& other) const { return handle() == other.handle(); }
    bool operator==(const T* object) const { return get() == object; }
};

}  // namespace engine
