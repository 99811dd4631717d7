#include "app/lab/StuckBotWatch.h"

#include <gtest/gtest.h>

namespace {

using app::StuckBotWatch;

// Ten seconds of play at 60 frames a second, bot 0 as `move` puts it.
template <class Move>
StuckBotWatch Watch(Move move, float carLength = 3.8f) {
    StuckBotWatch watch;
    watch.Reset(1, carLength);
    for (int frame = 0; frame <= 600; ++frame) {
        const double t = frame / 60.0;
        bool alive = true;
        const engine::Vector2 at = move(t, alive);
        watch.See(0, at, alive, t);
    }
    return watch;
}

TEST(StuckBotWatch, FlagsAPinnedBotOnceAndNotOneThatMoves) {
    const StuckBotWatch pinned = Watch([](double, bool&) { return engine::Vector2(4, -2); });
    ASSERT_EQ(pinned.count(), 1);
    EXPECT_NEAR(pinned.flags()[0].time, 5.0, 1.0);

    // Rocking back and forth against a wall goes nowhere either.
    const StuckBotWatch rocking =
        Watch([](double t, bool&) { return engine::Vector2(static_cast<float>(std::sin(t * 3)), 0); });
    EXPECT_EQ(rocking.count(), 1);

    // A bot at a tenth of the player's speed still covers a car length in five seconds.
    const StuckBotWatch slow = Watch([](double t, bool&) { return engine::Vector2(static_cast<float>(t), 0); });
    EXPECT_EQ(slow.count(), 0);

    const StuckBotWatch dead = Watch([](double, bool& alive) {
        alive = false;
        return engine::Vector2(0, 0);
    });
    EXPECT_EQ(dead.count(), 0);
}

TEST(StuckBotWatch, ABotThatGetsGoingAndStopsAgainIsFlaggedAgain) {
    const StuckBotWatch watch = Watch([](double t, bool&) {
        // Still for six seconds, a quick run, still again.
        const double x = t < 6 ? 0 : (t < 7 ? (t - 6) * 20 : 20);
        return engine::Vector2(static_cast<float>(x), 0);
    });
    EXPECT_EQ(watch.count(), 1) << "the second stop lasts under five seconds";
    const StuckBotWatch twice = [] {
        StuckBotWatch w;
        w.Reset(1, 3.8f);
        for (int frame = 0; frame <= 1200; ++frame) {
            const double t = frame / 60.0;
            const float x = t < 6 ? 0.0f : (t < 7 ? static_cast<float>((t - 6) * 20) : 20.0f);
            w.See(0, {x, 0}, true, t);
        }
        return w;
    }();
    EXPECT_EQ(twice.count(), 2);
}

// A bot held under another car's saw is in a fight, not stuck; the same bot left standing once
// the other car has gone is stuck five seconds later.
TEST(StuckBotWatch, ABotInContactWithAnotherCarIsNotStuckUntilItIsLeftAlone) {
    for (const double fightEnds : {11.0, 4.0}) {
        SCOPED_TRACE(fightEnds);
        StuckBotWatch watch;
        watch.Reset(1, 3.8f);
        for (int frame = 0; frame <= 600; ++frame) {
            const double t = frame / 60.0;
            watch.See(0, {4, -2}, true, t, t < fightEnds);
        }
        if (fightEnds > 10) {
            EXPECT_EQ(watch.count(), 0);
        } else {
            ASSERT_EQ(watch.count(), 1);
            EXPECT_NEAR(watch.flags()[0].time, fightEnds + 5, 1.0);
        }
    }
}

}  // namespace
