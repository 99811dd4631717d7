#include "combat/SlotLookup.h"

namespace game {
namespace {
constexpr std::string_view kPrefix = "Cube.";
// No number packs to this: a packed key's low byte is its length, at most 3.
constexpr uint32_t kNoKey = 0xFFFFFFFFu;
}  // namespace

uint32_t SlotLookup::KeyOfNumber(std::string_view number) {
    if (number.size() > 3) return kNoKey;
    uint32_t key = static_cast<uint32_t>(number.size());
    for (size_t i = 0; i < number.size(); ++i) key |= static_cast<uint32_t>(static_cast<unsigned char>(number[i])) << (8 * (i + 1));
    return key;
}

uint32_t SlotLookup::KeyOfSlot(const engine::Entity* slot) {
    if (!slot) return kNoKey;
    const std::string_view name = slot->name();
    return name.starts_with(kPrefix) ? KeyOfNumber(name.substr(kPrefix.size())) : kNoKey;
}

int SlotLookup::Find(const std::vector<engine::Ref<engine::Entity>>& slots, std::string_view number) {
    const uint32_t want = KeyOfNumber(number);
    if (entries_.size() > slots.size()) entries_.resize(slots.size());
    for (size_t i = 0; i < slots.size(); ++i) {
        const engine::Handle handle = slots[i].handle();
        if (i == entries_.size()) {
            entries_.push_back({handle, KeyOfSlot(slots[i].get())});
        } else if (!(entries_[i].handle == handle)) {
            entries_[i] = {handle, KeyOfSlot(slots[i].get())};
        }
        // A destroyed slot never comes back (handles are not reused), so its key may stay.
        if (entries_[i].key == want && slots[i].get()) return static_cast<int>(i);
    }
    return -1;
}

void SlotLookup::Erased(size_t index) {
    if (index < entries_.size()) entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace game
