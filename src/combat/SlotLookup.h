#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/Ref.h"

namespace game {

// Finds a detail's slot in a car's slot list by name ("Cube." and the same number) without
// reading every slot's name on every hit: a critical hit looks up 199 slots in a list of
// hundreds. Each entry's name key is kept beside the handle it was read from, so an entry
// the list's owner changed behind its back is read again. Slot names do not change.
class SlotLookup {
public:
    // Position in `slots` of the first live slot named "Cube." + `number`, or -1.
    int Find(const std::vector<engine::Ref<engine::Entity>>& slots, std::string_view number);
    // Keeps the cache in step with an erase at `index` of the list.
    void Erased(size_t index);
    // Room for a list of `count` slots, so the first hits do not grow the cache.
    void Reserve(size_t count) { entries_.reserve(count); }

private:
    struct Entry {
        engine::Handle handle;
        uint32_t key = 0;
    };
    static uint32_t KeyOfNumber(std::string_view number);
    static uint32_t KeyOfSlot(const engine::Entity* slot);

    std::vector<Entry> entries_;
};

}  // namespace game
