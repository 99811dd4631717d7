#pragma once
#include <cstddef>
#include <optional>
#include <vector>

#include "combat/SlotLookup.h"
#include "platform/core/Entity.h"
#include "platform/core/Ref.h"

namespace game {

// The bookkeeping over a car's detail lists, which stay fields of its ParentCalculater (other
// scripts read them): which details are attached, which knocked off, and which slot each one
// belongs to. It holds references to the lists, so it is made for one call and dropped.
// Moving a detail here changes no parent and starts no flight; the caller does that.
class DetailLedger {
public:
    using List = std::vector<engine::Ref<engine::Entity>>;

    // `everyDetail` is the car's full count while it lives; empty for a dead car, whose lists
    // its death routine reads by position and no longer keeps consistent.
    DetailLedger(List& attached, List& slots, List& knockedOff, List& knockedOffSlots, SlotLookup& lookup,
                 std::optional<size_t> everyDetail);

    // Position of `detail` in the attached list (searched from the back), or -1.
    std::ptrdiff_t PositionOf(const engine::Entity& detail) const;
    // Position in the slot list of the slot paired with `detail` by name, or -1.
    int SlotOf(const engine::Entity& detail);
    // Moves `detail` and its slot to the knocked-off lists. A detail without a slot still gets
    // an (empty) slot entry, so the knocked-off lists stay paired by index.
    void KnockOff(engine::Entity& detail);
    // Lists attached entry i, and slot entry i, as knocked off without shortening the attached
    // lists: how a dead car gives its details away.
    void ListAsKnockedOff(size_t i);

    // Sorts the knocked-off details by name (only from three of them on) and their slots (always),
    // each list on its own, before they are handed back in list order.
    void SortKnockedOff();

    bool AnyKnockedOff() const { return !knockedOff_.empty(); }
    // The first knocked-off detail and its slot; call only while AnyKnockedOff().
    const engine::Ref<engine::Entity>& FirstKnockedOff() const { return knockedOff_.front(); }
    engine::Ref<engine::Entity> FirstKnockedOffSlot() const;
    // Attaches the first knocked-off detail and its slot again (the pair FirstKnockedOff names).
    void HandBackFirst();

private:
    // Debug builds only: a living car's attached and knocked-off details are every one of its
    // details, and the knocked-off lists are paired.
    void CheckComplete() const;

    List& attached_;
    List& slots_;
    List& knockedOff_;
    List& knockedOffSlots_;
    SlotLookup& lookup_;
    std::optional<size_t> everyDetail_;
};

}  // namespace game
