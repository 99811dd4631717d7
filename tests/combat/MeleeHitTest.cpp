/*
 * Drives saw hits through the whole damage path of a car: hit size, the one-second gate, critical
 * and fatal hits, and the details that stay on. A Duel builds victim and attacker, Start sets the
 * limit for a fatal hit and lets the zones fill, and Hit makes one contact with the victim's zone.
 * Saved upgrades are put in place before the hit. Attached details are checked straight after a
 * hit, pop-ups some time later.
 */
#include <gtest/gtest.h>

#include "combat/PrefsScope.h"
#include "combat/SmallCar.h"
#include "platform/core/Log.h"
#include "support/TestWorld.h"
#include "weapons/Weapon.h"

using namespace combat_test;

namespace {

// A victim of `details` details whose zone lists all from `zoneFirst` on (by default all but
// the first two: list positions 0 and 1 are re-parented without flying), and an attacker with
// a saw.
struct Duel {
    SmallCar victim, attacker;
    engine::Entity* saw = nullptr;
    std::unique_ptr<testing_support::TestWorld> t;

    Duel(int details, bool victimPlayer, bool attackerPlayer, bool mainCarsSaw = false, int zoneFirst = 2) {
        // Built in the constructor's body, when the cars and the saw pointer are already
        // initialised and can be filled by the callback.
        t = std::make_unique<testing_support::TestWorld>([&](engine::Scene& s) {
            AddGameManager(s);
            victim = BuildSmallCar(s, victimPlayer ? "Car" : "Bot", details, victimPlayer, {0, 0, 0}, zoneFirst);
            attacker = BuildSmallCar(s, attackerPlayer ? "Car A" : "Bot A", 4, attackerPlayer, {0, 0, 20});
            saw = s.CreateEntity("Saw", attacker.body);
            saw->Add<game::Weapon>()->mainCarsSaw = mainCarsSaw;
        });
    }
    // Has to come before the first Hit, since a zone that has not listed its details yet has
    // nothing to knock off. The default limit of 0 makes a hit fatal only if it is at least as
    // large as the attached count.
    void Start(int minCount = 0) {
        t->Step();
        victim.car->_minCount = minCount;
        t->StepSeconds(1.1);  // the zones list their details
    }
    void Hit() { victim.car->RemoveFunction(attacker.root, victim.zone, saw); }
};

struct HitSizeCase {
    bool attackerPlayer;
    bool victimPlayer;
    int tipScene, sideShield, frontArmor;
    int removed;
};

class MeleeHitSize : public testing::TestWithParam<HitSizeCase> {};

TEST_P(MeleeHitSize, FollowsAttackerAndUpgrades) {
    const HitSizeCase c = GetParam();
    Duel d(120, c.victimPlayer, c.attackerPlayer);
    PrefsScope prefs{{"TipScene", c.tipScene}, {"SideShield", c.sideShield}, {"FrontArmor", c.frontArmor}};
    d.Start();
    d.Hit();
    // The removed count equals the full hit size because the zone leaves out list positions 0 and
    // 1, which would be counted without coming off.
    EXPECT_EQ(d.victim.attached(), 120 - c.removed);
    EXPECT_EQ(d.victim.car->_removedObjectList.size(), size_t(c.removed));
    d.t->StepSeconds(0.1);
    EXPECT_EQ(PopUpTexts(d.victim), std::vector<std::string>{"-" + std::to_string(c.removed)});
}

INSTANTIATE_TEST_SUITE_P(Cases, MeleeHitSize,
                         testing::Values(HitSizeCase{false, true, 0, 0, 0, 5}, HitSizeCase{false, true, 1, 0, 0, 38},
                                         HitSizeCase{false, true, 1, 1, 0, 28}, HitSizeCase{false, true, 1, 3, 0, 8},
                                         HitSizeCase{false, false, 1, 3, 0, 40}, HitSizeCase{true, false, 1, 0, 2, 70},
                                         HitSizeCase{true, false, 1, 0, 0, 20}));

// A bot's cut on the player's car follows the saved level (HitRules has the table).
TEST(MeleeHit, ABotsCutOnThePlayerFollowsTheSavedLevel) {
    Duel d(120, true, false);
    PrefsScope prefs{{"TipScene", 1}, {"SideShield", 2}, {"Level", 6}};
    d.Start();
    d.Hit();
    EXPECT_EQ(d.victim.attached(), 120 - 72);
}

TEST(MeleeHit, PlayerWithoutFrontArmorKeepsTheVictimsLastHitSize) {
    Duel d(120, false, true);
    SmallCar bot;
    d.Start();
    // The size of a hit is kept on the victim. A player without front armour brings none of its
    // own, so these 40 apply again: 120 - 40 = 80.
    d.victim.car->_damage = 40;  // as a computer-driven car's hit leaves it
    d.Hit();
    EXPECT_EQ(d.victim.attached(), 80);
}

TEST(MeleeHit, GateAdmitsOneHitPerSecond) {
    Duel d(120, false, false);
    d.Start();
    engine::LogCapture log;
    d.Hit();
    EXPECT_EQ(log.Count("Test"), 1);
    EXPECT_FALSE(d.victim.car->hitGateOpen());
    EXPECT_FALSE(d.victim.zone->Get<engine::BoxCollider>()->enabled());
    // Half a second in, the second hit is turned away and 80 details remain. At 1.05 s the gate is
    // open again and the third hit takes the next 40.
    d.t->StepSeconds(0.5);
    d.Hit();
    EXPECT_EQ(d.victim.attached(), 80);
    d.t->StepSeconds(0.55);
    EXPECT_TRUE(d.victim.car->hitGateOpen());
    EXPECT_TRUE(d.victim.zone->Get<engine::BoxCollider>()->enabled());
    d.Hit();
    EXPECT_EQ(d.victim.attached(), 40);
}

TEST(MeleeHit, CriticalAboveSixHundredFifty) {
    for (int details : {651, 650}) {
        Duel d(details, false, true, true);
        d.Start();
        // Starts hidden, so that its being active afterwards can only come from the critical hit.
        engine::Entity* banner = d.t->scene().CreateEntity("Banner");
        banner->SetActive(false);
        d.victim.car->criticalCanvas = banner;
        d.Hit();
        const bool critical = details == 651;
        // A critical hit needs more than 650 details. It knocks off 199, one fewer than the 200
        // its pop-up shows.
        EXPECT_EQ(d.victim.attached(), critical ? details - 199 : details - 20) << details;
        EXPECT_EQ(banner->activeSelf(), critical);
        d.t->StepSeconds(0.3);
        // An ordinary hit's pop-up is up by now; that of a critical one follows between 0.3 s and
        // 0.6 s after the hit.
        EXPECT_EQ(PopUpTexts(d.victim).size(), critical ? 0u : 1u);
        d.t->StepSeconds(0.3);
        if (critical) {
            EXPECT_EQ(PopUpTexts(d.victim), std::vector<std::string>{"-200"});
        }
    }
}

TEST(MeleeHit, FatalAtExactlyMinCountPlusHitSize) {
    for (int extra : {0, 1}) {
        Duel d(60 + extra, false, false);
        // 60 details are exactly the limit plus the hit size and the car dies; with 61 it survives
        // and keeps 61 - 40 = 21.
        d.Start(20);  // 20 + 40 = 60
        d.Hit();
        EXPECT_EQ(d.victim.car->_dieForUi, extra == 0);
        EXPECT_EQ(d.victim.car->killCount, 0);
        EXPECT_EQ(d.attacker.car->killCount, extra == 0 ? 1 : 0);
        if (extra == 1) {
            EXPECT_EQ(d.victim.attached(), 21);
        }
        EXPECT_EQ(game::GameManager::instance->_playersDieCount, extra == 0 ? 1 : 0);
    }
}

TEST(MeleeHit, ZoneWithOneDetailRemovesNothingButClosesTheGate) {
    Duel d(120, false, false);
    d.Start();
    auto& list = d.victim.detect().sortedList;
    // Cut down to a single listed detail, the zone gives up nothing and no pop-up appears, yet the
    // contact uses up the gate's second like any other.
    list.resize(1);
    d.Hit();
    EXPECT_EQ(d.victim.attached(), 120);
    d.t->StepSeconds(0.1);
    EXPECT_TRUE(PopUpTexts(d.victim).empty());
    EXPECT_FALSE(d.victim.car->hitGateOpen());
    d.t->StepSeconds(1);
    EXPECT_TRUE(d.victim.car->hitGateOpen());
}

TEST(MeleeHit, TheFirstTwoAttachedDetailsAreCountedButStay) {
    // Zone start 0 puts the first two details into the zone's list, so they use up two of the
    // hit's 40.
    Duel d(120, false, false, false, 0);
    d.Start();
    ASSERT_EQ(d.victim.detect().sortedList.size(), 120u);
    d.Hit();
    EXPECT_EQ(d.victim.attached(), 82);  // 40 counted, 38 knocked off
    auto& attached = d.victim.car->_mainList;
    for (int i : {0, 1}) {
        EXPECT_EQ(attached[i]->name(), DetailName(i));
        EXPECT_EQ(attached[i]->parent(), d.victim.removed) << "re-parented all the same";
        EXPECT_FALSE(attached[i]->Get<game::Detail>()->targetPosition) << "does not fly";
    }
    EXPECT_EQ(d.victim.car->_removedObjectList.front()->name(), DetailName(2));
    d.t->StepSeconds(0.1);
    EXPECT_EQ(PopUpTexts(d.victim), std::vector<std::string>{"-40"});
}

TEST(MeleeHit, HugeFrontArmorEndsInBoundedTime) {
    Duel d(120, false, true);
    PrefsScope prefs{{"FrontArmor", 400000000}};
    // The hit size is 60 + 5 * 400000000 = 2000000060. Only a limit this low keeps the hit from
    // being fatal: the sum is 60, below the 120 attached. The removal must then stop at the end of
    // the zone's list and not count up to the hit size.
    d.Start(-2000000000);
    d.Hit();
    EXPECT_EQ(d.victim.attached(), 2);  // everything the zone listed; positions 0 and 1 stay
}

}  // namespace
