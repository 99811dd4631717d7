#pragma once
#include <cstdint>

namespace engine {

// A handle to an engine object: an index into the process-wide object table plus the
// generation of that slot. Stale handles (their object destroyed) resolve to nothing.
struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool operator==(const Handle&) const = default;
};

// Base of everything a Ref can point at (entities and components). Registers itself in the
// object table on construction and frees its slot on destruction. Not copyable as an
// identity: a copy gets a fresh handle.
class Object {
public:
    Object();
    Object(const Object&);
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    Handle handle() const { return handle_; }
    // Creation order: larger for objects made (or renewed) later. Handle indices are reused
    // from one process-wide table, so they differ between worlds that repeat each other;
    // within one world the serials of its objects come in the same order every time, so
    // whatever orders objects for game code orders them by this.
    uint64_t serial() const { return serial_; }
    // Takes a new handle: every handle given out before reads as empty from now on, as if this
    // object had been destroyed. For objects kept for reuse.
    void Renew();

    // The live object for a handle, or nullptr.
    static Object* Resolve(Handle h);

private:
    Handle handle_;
    uint64_t serial_;
};

}  // namespace engine
