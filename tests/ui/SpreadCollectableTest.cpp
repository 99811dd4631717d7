/*
 * Lets coins burst from a SpreadCollectable and follows them in simulated time: how many come out,
 * which speeds a seed gives, how far they spread, and how they fly to the counter and vanish. Each
 * test builds a BurstWorld, which ties the burst to its counter and has already started and
 * stepped when the test gets it. The test then calls Spawn where it needs coins and steps on, so
 * the times of successive steps add up.
 */
#include "ui/SpreadCollectable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "flow/FlowWorld.h"
#include "flow/GameManagerRig.h"
#include "platform/anim/Animator.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "scenes/UiFactory.h"
#include "scenes/rewards/FlyingCoins.h"
#include "ui/UICoin.h"

namespace {

using engine::HapticPreset;
using engine::Vector2;

// A burst near the bottom left of a screen canvas and a counter at the top right that the
// coins fly to, as the chest room has them.
struct BurstWorld {
    // These members stand before w because its constructor is given a lambda that writes to them.
    // Declared after w, their own initialisers would run later and could reset the pointers. They
    // are also destroyed after w.
    flow_test::GameManagerRig rig;
    game::SpreadCollectable* burst = nullptr;
    engine::Entity* counter = nullptr;
    flow_test::FlowWorld w;

    explicit BurstWorld(int spawnCount, int spreadRange = 100, uint32_t seed = 1)
        : w(
              [this, spawnCount, spreadRange](engine::Scene& s) {
                  rig.Build(s);
                  engine::Entity* canvas = game::UiFactory::Canvas(s, "Canvas", 0);
                  counter = game::UiFactory::Element(canvas, "Counter", {1, 1}, {-150, -100}, {200, 100});
                  game::rewards::FlyingCoins::MakeTarget(*counter);
                  engine::Entity* point = game::UiFactory::Element(canvas, "Burst", {0.2f, 0.2f}, {0, 0}, {0, 0});
                  burst = game::rewards::FlyingCoins::AddBurst(*point, *game::rewards::FlyingCoins::BuildCoin(s),
                                                               spawnCount, spreadRange, 1);
                  burst->targetObject = counter;
              },
              "Arena", seed) {
        w.world.System<engine::UiSystem>();
        w.Start();
        w.Step();
    }
    // Looks under both the burst and the counter, since a coin changes its parent on the way. The
    // pointers are raw and hold only as long as the coins live.
    std::vector<engine::Entity*> Coins() {
        std::vector<engine::Entity*> coins;
        for (engine::Entity* parent : {&burst->entity(), counter}) {
            for (int i = 0; i < parent->childCount(); ++i) {
                if (parent->child(i)->Get<game::UICoin>()) coins.push_back(parent->child(i));
            }
        }
        return coins;
    }
    // Screen points make positions comparable between coins that hang under different parents.
    static Vector2 Drawn(const engine::Entity& e) { return e.Get<engine::RectTransform>()->ScreenPoint(); }
};

struct SpreadCountCase {
    int spawnCount;
    size_t coins;
};

class SpreadCountTest : public ::testing::TestWithParam<SpreadCountCase> {};

TEST_P(SpreadCountTest, SpawnsOneMoreCoinThanItsCount) {
    BurstWorld b(GetParam().spawnCount);
    b.burst->Spawn();
    EXPECT_EQ(b.Coins().size(), GetParam().coins);
}

// A count of 0 still gives one coin and -1 gives none; -50 shows that lower counts stay at none.
INSTANTIATE_TEST_SUITE_P(Counts, SpreadCountTest,
                         ::testing::Values(SpreadCountCase{9, 10}, SpreadCountCase{0, 1}, SpreadCountCase{-1, 0}, SpreadCountCase{-50, 0}));

TEST(SpreadCollectableTest, SpeedsAreDrawnOnCreation) {
    std::set<int> speeds, spreadSpeeds;
    // Twelve seeds must together give both values of each speed and no third one. Spawn is not
    // called, so the speeds have to be there after the start and first step.
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        BurstWorld b(0, 100, seed);
        speeds.insert(b.burst->speed);
        spreadSpeeds.insert(b.burst->spreadSpeed);
    }
    EXPECT_EQ(speeds, (std::set<int>{8, 9}));
    EXPECT_EQ(spreadSpeeds, (std::set<int>{2, 3}));
}

TEST(SpreadCollectableTest, CoinsSpreadThenFlyIntoTheCounterWhichPulsesOncePerCoin) {
    BurstWorld b(4);
    b.burst->Spawn();
    b.w.Step();
    const Vector2 start = BurstWorld::Drawn(b.burst->entity());
    const Vector2 target = BurstWorld::Drawn(*b.counter);
    // The raw pointers from Coins() would dangle once the coins are destroyed; the references can
    // still be asked at the end and must then give null.
    std::vector<engine::Ref<engine::Entity>> coins;
    for (engine::Entity* c : b.Coins()) coins.emplace_back(c);
    ASSERT_EQ(coins.size(), 5u);

    b.w.StepSeconds(0.75);
    for (auto& c : coins) {
        EXPECT_TRUE(c->Get<game::UICoin>()->spreading());
        EXPECT_LT(glm::distance(BurstWorld::Drawn(*c.get()), start), 150.0f) << "spread around the burst";
    }
    // Moving under the counter keeps a coin where it is drawn.
    b.w.StepSeconds(0.25);
    // One step past the full second, so that the change from spreading to flying is not checked
    // right on its boundary.
    b.w.Step();
    for (auto& c : coins) {
        EXPECT_FALSE(c->Get<game::UICoin>()->spreading());
        EXPECT_EQ(c->parent(), b.counter);
    }
    b.w.StepSeconds(0.5);
    for (auto& c : coins) EXPECT_LT(glm::distance(BurstWorld::Drawn(*c.get()), target), 10.0f) << "on the counter";
    EXPECT_LT(coins[0]->transform().localScale().x, 0.6f) << "shrinking";

    EXPECT_EQ(b.w.haptics->Count(HapticPreset::LightImpact), 0);
    // At about 1.5 s the coins were on the counter without a tap; by about 2 s all five have
    // tapped.
    b.w.StepSeconds(0.5);
    EXPECT_EQ(b.w.haptics->Count(HapticPreset::LightImpact), 5) << "one light tap per arrival";
    EXPECT_EQ(b.counter->Get<engine::Animator>()->currentState(), "CollectableScale");
    // Brackets the lifetime: the waits add up to 2.45 s here and to 2.55 s after the next one,
    // with two single steps on top.
    b.w.StepSeconds(0.45);
    for (auto& c : coins) EXPECT_TRUE(c.get());
    b.w.StepSeconds(0.1);
    for (auto& c : coins) EXPECT_FALSE(c.get()) << "each coin lives 2.5 s";
}

TEST(SpreadCollectableTest, ARangeOfOneOffsetsByMinusOneOrZero) {
    std::set<int> offsets;
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        BurstWorld b(9, 1, seed);
        b.burst->Spawn();
        // Short enough that the coins are still spreading under the burst, so their local
        // positions are offsets from it. Six seeds with ten coins and two axes give 120 samples.
        b.w.StepSeconds(0.7);
        for (engine::Entity* c : b.Coins()) {
            const engine::Vector3 p = c->transform().localPosition();
            offsets.insert(static_cast<int>(std::lround(p.x)));
            offsets.insert(static_cast<int>(std::lround(p.y)));
        }
    }
    EXPECT_EQ(offsets, (std::set<int>{-1, 0}));
}

}  // namespace
