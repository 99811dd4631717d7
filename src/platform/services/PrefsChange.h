#pragma once
#include <cstdint>
#include <string>

namespace engine {

// One key's new state, handed from the main thread to the persistence thread. `key`
// points at the store's own copy of the key, which is never freed while the store lives
// (deleted keys stay as tombstones), so the thread may read it without a copy.
struct PrefsChange {
    const std::string* key = nullptr;
    int32_t value = 0;
    bool erased = false;
};

// A key's place in the writer's pending queue, owned by the store's entry for that key.
// A key changed again before the thread took the queue overwrites its slot, so the queue
// never holds more changes than there are keys, however far the thread falls behind.
struct PrefsQueueSlot {
    uint64_t queue = 0;  // the queue generation the index belongs to; 0 = none
    uint32_t index = 0;
};

}  // namespace engine
