/*
 * Pits two small cars against each other in a test world to check what a bullet hit takes off the
 * victim and what a death gives back to the killer. The Fight fixture builds both cars and runs
 * one step; a test then sets the victim's _minCount, which decides whether the hit is fatal, and
 * calls BulletRemove with the killer's root. Hand-back and flights go on over later frames, so
 * state is checked right after the call and again after stepping the world.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "combat/SmallCar.h"
#include "combat/StoppedByDeath.h"
#include "platform/physics/CarBody.h"
#include "support/TestWorld.h"

using namespace combat_test;

namespace {

struct Fight {
    SmallCar victim, killer;
    // Declared after the cars because its constructor runs the callback that fills them; the other
    // way round, their own initialisation would come later and wipe what was built.
    testing_support::TestWorld t;

    Fight(int victimDetails, int killerDetails, bool victimPlayer = false)
        : t([&](engine::Scene& s) {
              AddGameManager(s);
              victim = BuildSmallCar(s, victimPlayer ? "Car" : "Bot V", victimDetails, victimPlayer, {0, 0, 0});
              killer = BuildSmallCar(s, "Bot K", killerDetails, false, {0, 0, 30});
          }) {
        t.Step();
    }
    // The killer loses `n` details (last first): twenty at a time to bullets of the victim, the
    // rest one by one through its ledger.
    void KillerLoses(int n) {
        // Far below zero, so that no bullet here turns fatal however few details the killer has
        // left.
        killer.car->_minCount = -100000;
        for (; n >= 20; n -= 20) killer.car->BulletRemove(victim.root, nullptr);
        for (; n > 0; --n) killer.car->Ledger().KnockOff(*killer.car->_mainList.back());
    }
    // Details move between the two lists without getting lost, and the lists of removed details
    // and removed slots stay equally long, because a hand-back takes the first entry of both.
    bool Invariant(const SmallCar& c, int details) const {
        return c.car->_mainList.size() + c.car->_removedObjectList.size() == size_t(details) &&
               c.car->_removedObjectList.size() == c.car->_removedPositionList.size();
    }
};

TEST(BulletHit, RemovesTwentyThenKills) {
    // A hit is fatal once the attached count is at most _minCount plus the hit size, here 20 + 20
    // = 40. With 41 details the first bullet takes 20 and leaves 21, so the second one kills.
    Fight f(41, 4);
    f.victim.car->_minCount = 20;
    engine::Entity* bullet = f.t.scene().CreateEntity("Bullet");
    f.victim.car->BulletRemove(f.killer.root, bullet);
    EXPECT_EQ(f.victim.attached(), 21);
    auto& removed = f.victim.car->_removedObjectList;
    EXPECT_EQ(removed[0]->Get<game::Detail>()->targetPosition.get(), f.victim.root);
    EXPECT_EQ(removed[1]->Get<game::Detail>()->targetPosition.get(), f.killer.root);
    EXPECT_TRUE(f.Invariant(f.victim, 41));
    f.t.StepSeconds(0.1);
    EXPECT_EQ(PopUpTexts(f.victim), std::vector<std::string>{"-20"});
    f.victim.car->BulletRemove(f.killer.root, bullet);
    EXPECT_TRUE(f.victim.car->_dieForUi);
    EXPECT_EQ(f.killer.car->killCount, 1);
}

// The last two numbers follow from the first two: handedBack is the smallest of victimDetails,
// killerLost and 50, and thrownAtOnce is the rest of the victim's details. With 80 and 60 that
// gives 50 handed back and 80 - 50 = 30 thrown.
struct DeathCase {
    int victimDetails;
    int killerLost;
    int thrownAtOnce;  // victim details knocked off in the fatal frame
    int handedBack;
};

class Death : public testing::TestWithParam<DeathCase> {};

TEST_P(Death, HandsTheKillerItsLostDetailsOnePerFrame) {
    const DeathCase c = GetParam();
    Fight f(c.victimDetails, 160);
    f.KillerLoses(c.killerLost);
    f.victim.car->_minCount = 100000;
    f.victim.car->BulletRemove(f.killer.root, nullptr);
    EXPECT_EQ(f.victim.car->die, c.handedBack > 0);  // dying while the hand-back runs
    // The hand-back starts inside the fatal call, and each detail returned costs the victim one of
    // its own. For 60 and 20 the victim has thus lost 40 + 1 at this point and the killer holds
    // 140 + 1.
    EXPECT_EQ(f.victim.car->_removedObjectList.size(), size_t(c.thrownAtOnce + (c.handedBack > 0 ? 1 : 0)));
    EXPECT_EQ(f.killer.attached(), 160 - c.killerLost + (c.handedBack > 0 ? 1 : 0));
    // One hand-back is already done, so these frames cover the remaining ones and leave room for
    // the dying flag to clear.
    f.t.Step(c.handedBack + 1);
    EXPECT_FALSE(f.victim.car->die);
    EXPECT_TRUE(f.victim.car->_dieForUi);
    EXPECT_EQ(f.killer.attached(), 160 - c.killerLost + c.handedBack);
    EXPECT_TRUE(f.Invariant(f.killer, 160));
    EXPECT_EQ(game::GameManager::instance->_playersDieCount, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, Death,
                         testing::Values(DeathCase{60, 0, 60, 0}, DeathCase{60, 20, 40, 20}, DeathCase{60, 40, 20, 40},
                                         DeathCase{80, 60, 30, 50}, DeathCase{120, 140, 70, 50},
                                         // fewer details than the killer lost, and fewer than 50
                                         DeathCase{10, 40, 0, 10}, DeathCase{30, 120, 0, 30}, DeathCase{0, 40, 0, 0}));

// From the limit of 50 lost details on, the killer's lists are sorted by name before the hand-
// back, so the lowest-numbered lost detail comes back first; below it, the first one lost.
TEST(Death, TheKillersListsAreSortedFromExactlyFiftyLost) {
    struct Case {
        int lost;
        const char* firstBack;
        bool flightsTowardKiller;
    };
    // Details are lost from the highest number down. After 50 losses 110 to 159 are off and
    // sorting puts 110 first, after 51 it is 109; after 49 the unsorted list still starts with
    // 159.
    for (const Case c : {Case{49, "Cube.159", true}, Case{50, "Cube.110", false}, Case{51, "Cube.109", false}}) {
        Fight f(120, 160);
        f.KillerLoses(c.lost);
        f.victim.car->_minCount = 100000;
        f.victim.car->BulletRemove(f.killer.root, nullptr);
        EXPECT_EQ(f.killer.car->_mainList.back()->name(), c.firstBack) << c.lost;
        // Without a bullet to follow, the first frame's death flight aims at the killer only
        // below the limit.
        const size_t last = f.victim.car->_removedObjectList.size() - 1;
        const engine::Entity* flown = f.victim.car->_removedObjectList[last].get();
        EXPECT_EQ(flown->Get<game::Detail>()->targetPosition.get() == f.killer.root, c.flightsTowardKiller) << c.lost;
        f.t.Step(std::min(c.lost, 50) + 1);
        EXPECT_EQ(f.killer.attached(), 160 - c.lost + std::min(c.lost, 50)) << c.lost;
        EXPECT_TRUE(f.Invariant(f.killer, 160));
    }
}

TEST(Death, ReturnFlightsWaitOneHundredthMoreEach) {
    // The victim's 10 details are the smallest limit here, so the killer ends with 20 + 10 = 30
    // attached although it lost 20.
    Fight f(10, 40);
    f.KillerLoses(20);
    f.victim.car->_minCount = 1000;
    f.victim.car->BulletRemove(f.killer.root, nullptr);
    f.t.Step(12);
    // Returned details are the killer's newest attached ones.
    auto& list = f.killer.car->_mainList;
    ASSERT_EQ(list.size(), 30u);
    for (size_t i = 20; i < 30; ++i) EXPECT_EQ(list[i]->parent(), f.killer.details);
    f.t.StepSeconds(2.5);
    for (size_t i = 20; i < 30; ++i) {
        // Detail and slot are matched by index, which holds because a hand-back appends both to
        // the ends of their lists.
        const engine::Entity* slot = f.killer.car->_positionList[i].get();
        EXPECT_NEAR(glm::distance(list[i]->transform().position(), slot->transform().position()), 0, 1e-4);
    }
}

TEST(Death, PlayerSetUpRunsOnce) {
    Fight f(30, 4, true);
    f.victim.body->Add<engine::CarBody>();
    f.victim.car->_minCount = 1000;
    f.victim.car->BulletRemove(f.killer.root, nullptr);
    EXPECT_TRUE(f.victim.car->deathSetUpDone());
    EXPECT_FALSE(f.victim.body->Get<engine::CarBody>()->enabled());
    // Switched on again by hand: a second run of the set-up would switch it back off, which is how
    // the check below would notice it.
    f.victim.body->Get<engine::CarBody>()->SetEnabled(true);
    f.victim.car->DieEvent(f.killer.root);
    EXPECT_TRUE(f.victim.body->Get<engine::CarBody>()->enabled());
}

// The base class is what tells the two scripts apart: a death disables the one derived from
// StoppedByDeath and leaves the plain one running.
struct DrivingScript : game::StoppedByDeath {};
struct OtherScript : engine::Script {};

TEST(Death, PlayerWithoutCarControllerStopsTheScriptThatDrivesIt) {
    Fight f(30, 4, true);
    auto* driving = f.victim.body->Add<DrivingScript>();
    auto* other = f.victim.body->Add<OtherScript>();
    f.victim.car->_minCount = 1000;
    f.victim.car->BulletRemove(f.killer.root, nullptr);
    EXPECT_FALSE(driving->enabled());
    EXPECT_TRUE(other->enabled());
}

TEST(Death, BodyShrinksToNothingThreeSecondsAfter) {
    Fight f(30, 4);
    f.victim.car->_minCount = 1000;
    f.victim.car->BulletRemove(f.killer.root, nullptr);
    f.t.StepSeconds(2.0);
    EXPECT_GT(f.victim.body->transform().localScale().x, 0.0f);
    f.t.StepSeconds(1.1);
    EXPECT_EQ(f.victim.body->transform().localScale(), engine::Vector3(0));
}

}  // namespace
