/*
 * Turns upgrade levels and detail counts into damage numbers and yes/no rules, keeping no state;
 * sums are formed in 64 bits before narrowing.
 */
#include "combat/HitRules.h"

#include <cstdint>

#include "flow/SaturatingAdd.h"

namespace game::hit_rules {

namespace {

// Saved counts can be anything; the arithmetic must not overflow.
int Linear(int64_t base, int64_t perStep, int steps) { return SaturatingCast(base + perStep * steps); }

}  // namespace

std::optional<Offsets> HealthOffsets(bool player, int level, int boughtHealth) {
    // Both offsets fall by the same 20 per level, so their gap stays 150: level 3 gives 140 and
    // 290.
    if (!player) return Offsets{Linear(200, -20, level), Linear(350, -20, level)};
    if (boughtHealth > 7) return std::nullopt;
    return Offsets{Linear(350, -50, boughtHealth), Linear(450, -50, boughtHealth)};
}

int MeleeHitSize(bool attackerPlayer, bool victimPlayer, int currentHitSize, const MeleeUpgrades& saved) {
    // A player attacker is settled first, whoever the victim is: frontArmor 2 gives 70.
    if (attackerPlayer) return saved.frontArmor >= 1 ? Linear(60, 5, saved.frontArmor) : currentHitSize;
    if (!victimPlayer) return 40;
    if (saved.tipScene == 0) return 5;
    return Linear(40, -10, saved.sideShield);
}

bool IsCritical(bool mainCarsSaw, size_t attached) { return mainCarsSaw && attached > static_cast<size_t>(kCriticalThreshold); }

bool IsFatal(size_t attached, int minCount, int hitSize) {
    // With minCount 290 and hitSize 20, 310 attached details are fatal and 311 are not.
    return static_cast<int64_t>(attached) <= static_cast<int64_t>(minCount) + hitSize;
}

bool ZoneKnocksOff(std::ptrdiff_t attachedPosition) { return attachedPosition >= 2; }

bool HandBackIsCapped(size_t killerLost) { return killerLost >= kHandBackLimit; }

DrawRange WeaponDraws(int level) { return {1, level}; }

bool ShowsConnector(int level) { return level >= 3; }

}  // namespace game::hit_rules
