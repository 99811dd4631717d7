#include "platform/core/Object.h"

#include <vector>

namespace engine {
namespace {

// Slot 0 is never used so that a default Handle is always empty.
struct ObjectTable {
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    std::vector<Slot> slots{Slot{}};
    std::vector<uint32_t> freeList;

    Handle Acquire(Object* object) {
        uint32_t index;
        if (!freeList.empty()) {
            index = freeList.back();
            freeList.pop_back();
        } else {
            index = static_cast<uint32_t>(slots.size());
            slots.push_back({});
            // The free list never holds more than the slots: room for it is made as they
            // grow, so destroying an object never allocates.
            if (freeList.capacity() < slots.capacity()) freeList.reserve(slots.capacity());
        }
        slots[index].object = object;
        return {index, slots[index].generation};
    }

    void Release(Handle h) {
        Slot& slot = slots[h.index];
        slot.object = nullptr;
        ++slot.generation;
        freeList.push_back(h.index);
    }
};

ObjectTable& Table() {
    static ObjectTable table;
    return table;
}

uint64_t g_nextSerial = 1;

}  // namespace

Object::Object() : handle_(Table().Acquire(this)), serial_(g_nextSerial++) {}
Object::Object(const Object&) : handle_(Table().Acquire(this)), serial_(g_nextSerial++) {}
Object::~Object() { Table().Release(handle_); }

void Object::Renew() {
    Table().Release(handle_);
    handle_ = Table().Acquire(this);
    serial_ = g_nextSerial++;
}

Object* Object::Resolve(Handle h) {
    ObjectTable& table = Table();
    if (h.index == 0 || h.index >= table.slots.size()) return nullptr;
    const auto& slot = table.slots[h.index];
    return slot.generation == h.generation ? slot.object : nullptr;
}

}  // namespace engine
