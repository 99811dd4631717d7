/*
 * Pins down the arithmetic of the combat rules as plain functions, with no world or car involved.
 * Tables cover health offsets and melee hit sizes, including extreme saved values that must end at
 * the limits of int instead of wrapping round. The yes/no rules are checked on both sides of their
 * thresholds.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "combat/HitRules.h"

namespace hr = game::hit_rules;

namespace {

TEST(HitRules, HealthOffsetsFollowLevelAndPurchases) {
    struct Case {
        bool player;
        int level, bought;
        std::optional<hr::Offsets> offsets;
    };
    // A bot gets 200 - 20 * level, and 150 more as minCount: level 1 gives 180 and 330. The player
    // gets 350 - 50 * bought, and 100 more: seven purchases give 0 and 100, an eighth gives no
    // offsets at all. Both numbers are clamped to the range of int.
    const Case cases[] = {
        {false, 1, 0, hr::Offsets{180, 330}},       {false, 10, 0, hr::Offsets{0, 150}},
        {false, 0, 9, hr::Offsets{200, 350}},       {false, INT_MAX, 0, hr::Offsets{INT_MIN, INT_MIN}},
        {true, 9, 0, hr::Offsets{350, 450}},        {true, 0, 7, hr::Offsets{0, 100}},
        {true, 0, 8, std::nullopt},                 {true, 0, -3, hr::Offsets{500, 600}},
        {true, 0, INT_MIN, hr::Offsets{INT_MAX, INT_MAX}},
    };
    for (const Case& c : cases) {
        const auto got = hr::HealthOffsets(c.player, c.level, c.bought);
        ASSERT_EQ(got.has_value(), c.offsets.has_value()) << c.player << " " << c.level << " " << c.bought;
        if (!got) continue;
        EXPECT_EQ(got->fakeMinusHealth, c.offsets->fakeMinusHealth) << c.level << " " << c.bought;
        EXPECT_EQ(got->minCount, c.offsets->minCount) << c.level << " " << c.bought;
    }
}

TEST(HitRules, MeleeHitSizeFollowsAttackerVictimAndUpgrades) {
    struct Case {
        bool attackerPlayer, victimPlayer;
        int current;
        hr::MeleeUpgrades saved;  // front armour, side shield, tip scene, level
        int size;
    };
    // On the player a bot cuts 5 without the tip scene, otherwise 38 less 10 per side shield at
    // level 0: 38 - 30 = 8. Between bots it is 40. A player's hit is 60 + 5 * front armour, so 2
    // gives 70, but with no armour the current size stays.
    const Case cases[] = {
        {false, true, 20, {0, 0, 0}, 5},    {false, true, 20, {0, 0, 1}, 38},  {false, true, 20, {0, 1, 1}, 28},
        {false, true, 20, {0, 3, 1}, 8},    {false, false, 20, {2, 3, 0}, 40}, {true, false, 20, {2, 0, 1}, 70},
        // A bot's cut on the player grows with the level; a level past the table hits as its last.
        {false, true, 20, {0, 1, 1, 2}, 32}, {false, true, 20, {0, 2, 1, 6}, 72}, {false, true, 20, {0, 2, 1, 9}, 112},
        {false, true, 20, {0, 2, 1, 99}, 112}, {false, false, 20, {0, 0, 1, 9}, 40},
        {true, false, 40, {0, 0, 1}, 40},   {true, true, 20, {1, 3, 0}, 65},
        {true, false, 20, {INT_MAX, 0, 1}, INT_MAX}, {false, true, 20, {0, INT_MIN, 1}, INT_MAX},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hr::MeleeHitSize(c.attackerPlayer, c.victimPlayer, c.current, c.saved), c.size)
            << c.attackerPlayer << c.victimPlayer << " front " << c.saved.frontArmor << " side " << c.saved.sideShield
            << " tip " << c.saved.tipScene;
    }
}

// The boundaries of each yes/no rule, on both sides.
TEST(HitRules, ThresholdsSitExactlyWhereTheRulesSay) {
    EXPECT_TRUE(hr::IsCritical(true, 651));
    EXPECT_FALSE(hr::IsCritical(true, 650));
    EXPECT_FALSE(hr::IsCritical(false, 700));

    EXPECT_TRUE(hr::IsFatal(60, 20, 40));
    EXPECT_FALSE(hr::IsFatal(61, 20, 40));
    // The sum of limit and hit size does not fit an int here, so it has to be formed in a wider
    // type; wrapped round, it would be negative and the hit would not be fatal.
    EXPECT_TRUE(hr::IsFatal(700, INT_MAX, INT_MAX));
    EXPECT_FALSE(hr::IsFatal(0, INT_MIN, INT_MIN));

    for (std::ptrdiff_t position : {0, 1}) EXPECT_FALSE(hr::ZoneKnocksOff(position)) << position;
    for (std::ptrdiff_t position : {2, 3, 699}) EXPECT_TRUE(hr::ZoneKnocksOff(position)) << position;

    for (size_t lost : {0, 1, 49}) EXPECT_FALSE(hr::HandBackIsCapped(lost)) << lost;
    for (size_t lost : {50, 51, 700}) EXPECT_TRUE(hr::HandBackIsCapped(lost)) << lost;
}

TEST(HitRules, WeaponDrawAndConnectorFollowTheLevel) {
    EXPECT_EQ(hr::WeaponDraws(1).lo, 1);
    EXPECT_EQ(hr::WeaponDraws(7).hi, 7);
    EXPECT_FALSE(hr::ShowsConnector(2));
    EXPECT_TRUE(hr::ShowsConnector(3));
}

}  // namespace
