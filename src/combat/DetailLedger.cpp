/*
 * Moves details and their slots between a car's attached and knocked-off lists, editing the car's
 * own vectors in place. Attached details find their slot by the number in their name, while the
 * knocked-off lists pair by index. KnockOff appends to the knocked-off lists, SortKnockedOff
 * orders them, and HandBackFirst takes from their front.
 */
#include "combat/DetailLedger.h"

#include <algorithm>
#include <cassert>
#include <string_view>

namespace game {

using engine::Entity;
using engine::Ref;

namespace {

// Empty or destroyed references go behind all named ones and count as equal to each other, which
// gives the sort the strict ordering it requires.
bool NameLess(const Ref<Entity>& a, const Ref<Entity>& b) {
    const Entity* ea = a.get();
    const Entity* eb = b.get();
    if (!ea || !eb) return ea && !eb;
    return ea->name() < eb->name();
}

// Stable, and free of the sort's scratch allocation when the list is already in order (the
// common case: pickups re-sort every frame while handing details over).
void SortByName(std::vector<Ref<Entity>>& list) {
    if (!std::is_sorted(list.begin(), list.end(), NameLess)) std::stable_sort(list.begin(), list.end(), NameLess);
}

}  // namespace

DetailLedger::DetailLedger(List& attached, List& slots, List& knockedOff, List& knockedOffSlots, SlotLookup& lookup,
                           std::optional<size_t> everyDetail)
    : attached_(attached),
      slots_(slots),
      knockedOff_(knockedOff),
      knockedOffSlots_(knockedOffSlots),
      lookup_(lookup),
      everyDetail_(everyDetail) {}

// Compares handles, not targets: no lookup per entry in lists of ~700.
std::ptrdiff_t DetailLedger::PositionOf(const Entity& detail) const {
    auto it = std::find_if(attached_.rbegin(), attached_.rend(),
                           [&detail](const Ref<Entity>& r) { return r.handle() == detail.handle(); });
    // A reverse iterator's base() lies one past its element, hence the next(): a match on the last
    // of 10 entries gives 9.
    return it == attached_.rend() ? -1 : std::distance(attached_.begin(), std::next(it).base());
}

int DetailLedger::SlotOf(const Entity& detail) {
    constexpr size_t kNumberAt = 5;
    const std::string_view name = detail.name();
    // Takes up to three characters from index 5, so "Cube.042" gives "042"; a name of five
    // characters or fewer gives an empty number.
    const std::string_view number = name.size() > kNumberAt ? name.substr(kNumberAt, 3) : std::string_view{};
    return lookup_.Find(slots_, number);
}

void DetailLedger::KnockOff(Entity& detail) {
    const int slot = SlotOf(detail);
    knockedOff_.emplace_back(&detail);
    // Copied before the erase below, after which this index would name another slot.
    knockedOffSlots_.push_back(slot >= 0 ? slots_[slot] : Ref<Entity>());
    const std::ptrdiff_t at = PositionOf(detail);
    if (at >= 0) attached_.erase(attached_.begin() + at);
    if (slot >= 0) {
        slots_.erase(slots_.begin() + slot);
        // The slots behind the erased one have moved down by one, so the lookup is told which
        // index went.
        lookup_.Erased(static_cast<size_t>(slot));
    }
    CheckComplete();
}

// i must be a valid attached index; past the end of the slot list an empty slot is paired with the
// detail.
void DetailLedger::ListAsKnockedOff(size_t i) {
    knockedOffSlots_.push_back(i < slots_.size() ? slots_[i] : Ref<Entity>());
    knockedOff_.push_back(attached_[i]);
}

void DetailLedger::SortKnockedOff() {
    if (knockedOff_.size() >= 3) SortByName(knockedOff_);
    SortByName(knockedOffSlots_);
}

Ref<Entity> DetailLedger::FirstKnockedOffSlot() const {
    return knockedOffSlots_.empty() ? Ref<Entity>() : knockedOffSlots_.front();
}

void DetailLedger::HandBackFirst() {
    attached_.push_back(knockedOff_.front());
    slots_.push_back(FirstKnockedOffSlot());
    knockedOff_.erase(knockedOff_.begin());
    if (!knockedOffSlots_.empty()) knockedOffSlots_.erase(knockedOffSlots_.begin());
    CheckComplete();
}

void DetailLedger::CheckComplete() const {
#ifdef BLOCKWRECK_DEBUG_CHECKS
    if (!everyDetail_) return;
    assert(attached_.size() + knockedOff_.size() == *everyDetail_ && "a detail is both attached and knocked off, or neither");
    assert(knockedOff_.size() == knockedOffSlots_.size() && "the knocked-off lists are no longer paired");
#endif
}

}  // namespace game
