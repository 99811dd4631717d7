#pragma once
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {

// Visits a component's editor-set fields. Each component lists its fields once, in
// declaration order, in `void Fields(FieldVisitor& v)`:  v("speed", speed); v("target", target);
// The same list serves Instantiate's reference remapping, the state dump of reports and the
// debug inspector. Override only the Value overloads a visitor cares about.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void Value(const char*, bool&) {}
    virtual void Value(const char*, int&) {}
    virtual void Value(const char*, float&) {}
    virtual void Value(const char*, std::string&) {}
    virtual void Value(const char*, Vector2&) {}
    virtual void Value(const char*, Vector3&) {}
    virtual void Value(const char*, Quaternion&) {}
    virtual void Value(const char*, Color&) {}
    virtual void Reference(const char*, RefBase&) {}
    // Lists arrive as BeginList, one call per element (with the list's name), EndList.
    virtual void BeginList(const char*, size_t) {}
    virtual void EndList() {}

    template <class T>
    void operator()(const char* name, T& field) {
        if constexpr (std::is_base_of_v<RefBase, T>) {
            Reference(name, field);
        } else if constexpr (std::is_enum_v<T> || std::is_same_v<T, uint32_t>) {
            // Enums and bit masks (layer masks) travel as the int of the same bits.
            int v = static_cast<int>(field);
            Value(name, v);
            field = static_cast<T>(v);
        } else {
            Value(name, field);
        }
    }

    template <class T>
    void operator()(const char* name, std::vector<T>& list) {
        BeginList(name, list.size());
        for (T& item : list) (*this)(name, item);
        EndList();
    }
};

}  // namespace engine
