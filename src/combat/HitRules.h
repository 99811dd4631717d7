#pragma once
#include <cstddef>
#include <optional>

namespace game::hit_rules {

// The numbers that decide how hard cars hit and how much they take, as pure functions of the
// saved values the caller reads, so a table can test them without a world. Every strength
// number of the damage model lives in HitRules.cpp.

inline constexpr int kBulletHitSize = 20;
inline constexpr int kCriticalThreshold = 650;
inline constexpr int kCriticalDetails = 199;
inline constexpr int kHandBackLimit = 50;

// The death threshold and the offset between attached and displayed health.
struct Offsets {
    int fakeMinusHealth;
    int minCount;
};
// A bot's offsets follow "Level"; the player's follow "BoughtHealth" while it is at most 7
// (above that the editor-set values stay: nullopt).
std::optional<Offsets> HealthOffsets(bool player, int level, int boughtHealth);

// The saved upgrades a melee hit size depends on.
struct MeleeUpgrades {
    int frontArmor;
    int sideShield;
    int tipScene;
};
// Details one melee hit removes; `currentHitSize` is the victim's last one, kept by a player's
// saw without front armour.
int MeleeHitSize(bool attackerPlayer, bool victimPlayer, int currentHitSize, const MeleeUpgrades& saved);

// The player's saw on a car above kCriticalThreshold attached details knocks off kCriticalDetails at once.
bool IsCritical(bool mainCarsSaw, size_t attached);
// A hit of `hitSize` kills a car with `attached` details at or below `minCount` + hitSize.
bool IsFatal(size_t attached, int minCount, int hitSize);
// A detail a zone lists flies off only from this position of the attached list on; the first
// ones are re-parented and counted but stay.
bool ZoneKnocksOff(std::ptrdiff_t attachedPosition);
// A killer that has lost this many details gets back the dead car's last kHandBackLimit, its
// lists sorted first; below it every lost detail comes back as far as the dead car has them.
bool HandBackIsCapped(size_t killerLost);

// A bot draws its weapon count from [lo, hi) and shows its saw connector from some level on.
struct DrawRange {
    int lo;
    int hi;
};
DrawRange WeaponDraws(int level);
bool ShowsConnector(int level);

}  // namespace game::hit_rules
