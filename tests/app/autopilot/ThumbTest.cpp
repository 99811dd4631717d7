/*
 * Feeds Thumb::Push made-up frame times a sixtieth of a second apart and judges each push by its
 * angle from the aim. Reset with a seed comes before the first Push. One test times how late a
 * reversed aim shows in the push, the other gathers the spread over two minutes.
 */
#include "app/autopilot/Thumb.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using app::Thumb;
using engine::Vector2;

constexpr double kThumbFrame = 1.0 / 60;

// Signed angle from meant to push, whatever their lengths: meant (1, 0) and push (0, 1) give
// atan2(1, 0), 90 degrees.
float DegreesOff(Vector2 push, Vector2 meant) {
    return glm::degrees(std::atan2(meant.x * push.y - meant.y * push.x, glm::dot(meant, push)));
}

TEST(Thumb, ReAimsOnlyAFewTimesASecond) {
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        Thumb thumb;
        thumb.Reset(seed);
        thumb.Push(0, {1, 0});
        double turned = -1;
        for (double t = kThumbFrame; t < 1 && turned < 0; t += kThumbFrame) {
            // The two aims are 180 degrees apart, so under 90 the push is nearer the new one.
            if (std::abs(DegreesOff(thumb.Push(t, {-1, 0}), {-1, 0})) < 90) turned = t;
        }
        EXPECT_GE(turned, Thumb::kCorrectionMinSeconds - kThumbFrame) << "seed " << seed;
        EXPECT_LE(turned, Thumb::kCorrectionMaxSeconds + kThumbFrame) << "seed " << seed;
    }
}

// The push wanders about the aim by about its set spread, never runs away from it, and
// repeats exactly for a seed.
TEST(Thumb, WandersAboutTheAimAndRepeatsForASeed) {
    Thumb thumb, twin;
    thumb.Reset(4);
    twin.Reset(4);
    const Vector2 meant = glm::normalize(Vector2(1, 2));
    double sumSquares = 0;
    float widest = 0;
    const int frames = 60 * 120;
    for (int i = 0; i < frames; ++i) {
        const Vector2 push = thumb.Push(i * kThumbFrame, meant);
        ASSERT_EQ(push, twin.Push(i * kThumbFrame, meant)) << "frame " << i;
        ASSERT_NEAR(glm::length(push), 1, 1e-5);
        const float off = DegreesOff(push, meant);
        sumSquares += off * off;
        widest = std::max(widest, std::abs(off));
    }
    // Root mean square about zero, so a steady lean to one side counts too.
    const double spread = std::sqrt(sumSquares / frames);
    EXPECT_GT(spread, 0.5 * Thumb::kWanderDegrees);
    EXPECT_LT(spread, 1.5 * Thumb::kWanderDegrees);
    EXPECT_LT(widest, 5 * Thumb::kWanderDegrees);
}

}  // namespace
