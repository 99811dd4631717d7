/*
 * Runs animators through frames of known length and compares the state, scale, rotation, alpha or
 * position with values worked out by hand. Most tests share a coin entity whose controller is
 * built in SetUp; they play a state or set parameters, run frames, then read the entity back. The
 * shake test builds its own world, because it needs a rest position and a script-like move between
 * frames.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiImage.h"

namespace engine {
namespace {

using Mode = AnimatorCondition::Mode;

// A coin's controller as a scene would define it: idle, a pick-up pop and a fade, with a
// "state" int and a "Detected" bool driving transitions.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        animator = entity->Add<Animator>();
        animator->AddInt("state");
        animator->AddBool("Detected");
        // The state added first is the one the animator starts in. It has no clip, so it drives
        // nothing and leaves the last pose standing.
        animator->AddState("Idle", nullptr);
        animator->AddState("CoinPickUp", std::make_shared<AnimationClip>(AnimationClip::ScalePop(0.5f, 0, 1.5f, 1)));
        animator->AddState("FadeOut", std::make_shared<AnimationClip>(AnimationClip::FadeOut(1)));
        animator->AddState("Spin", std::make_shared<AnimationClip>(AnimationClip::Spin(2, 360)));
        // An empty source name means any state, so this transition can fire from wherever the
        // animator is.
        animator->AddTransition("", "FadeOut", {{"state", Mode::Equals, 2}});
        animator->AddTransition("Idle", "Spin", {{"Detected", Mode::If}});
        // This one has no conditions and waits for exit time 1.0, the end of the clip.
        animator->AddTransition("CoinPickUp", "Idle", {}, true, 1.0f);
    }
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) world.RunFrame(dt);
    }

    // The world must be declared before the entity, whose initialiser already uses it.
    World world;
    Entity* entity = world.scene().CreateEntity("Coin");
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ParametersReadBackAndUnknownOnesAreReportedOnce) {
    animator->SetInteger("state", 3);
    animator->SetBool("Detected", true);
    EXPECT_EQ(animator->GetInteger("state"), 3);
    EXPECT_TRUE(animator->GetBool("Detected"));

    LogCapture log;
    animator->SetBool("Shake", true);
    animator->SetBool("Shake", true);
    EXPECT_FALSE(animator->GetBool("Shake"));
    // Two writes and a read of the unknown name give a single warning between them.
    EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 1);
}

TEST_F(AnimatorTest, PlayedClipDrivesTheScaleAfterAKnownTime) {
    Frames(1);
    EXPECT_EQ(animator->currentState(), "Idle");
    animator->Play("CoinPickUp");
    Frames(3);  // 0.3 s: the pop peaks at 60 % of 0.5 s
    EXPECT_NEAR(entity->transform().localScale().x, 1.5f, 1e-4f);
    Frames(1);  // 0.4 s: halfway back down
    EXPECT_NEAR(entity->transform().localScale().y, 1.25f, 1e-4f);
    Frames(2);  // exit time reached: back to Idle, the scale held at the clip's end
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_NEAR(entity->transform().localScale().z, 1.0f, 1e-4f);
}

TEST_F(AnimatorTest, SpeedScalesTimeAndDisabledAnimatorsHoldTheirPose) {
    animator->Play("Spin");
    animator->speed = 0.5f;
    Frames(5);  // 0.5 s of frames at half speed: a quarter of 2 s would be 0.5 s; here 0.25 s
    // 0.25 s of a 2 s turn through 360 degrees is 45 degrees.
    EXPECT_NEAR(math::EulerAngles(entity->transform().localRotation()).z, 45, 1e-3f);
    animator->SetEnabled(false);
    Frames(5);
    EXPECT_NEAR(math::EulerAngles(entity->transform().localRotation()).z, 45, 1e-3f);
}

TEST_F(AnimatorTest, TransitionsFollowParameters) {
    Frames(1);
    animator->SetBool("Detected", true);
    Frames(1);
    EXPECT_EQ(animator->currentState(), "Spin");
    animator->SetInteger("state", 2);
    Frames(1);
    EXPECT_EQ(animator->currentState(), "FadeOut");
    // The "state" value is still 2 here. If the any-state transition fired again, the state's time
    // would start over; instead it reaches 0.4 s, the frame of the change plus these three.
    Frames(3);
    EXPECT_EQ(animator->currentState(), "FadeOut") << "no any-state transition into the current state";
    EXPECT_NEAR(animator->stateTime(), 0.4f, 1e-5f);
}

TEST_F(AnimatorTest, FadeDrivesTheGroupAlphaOrElseTheGraphic) {
    auto* image = entity->Add<UiImage>();
    animator->Play("FadeOut");
    Frames(3);
    EXPECT_NEAR(image->color.a, 0.7f, 1e-4f);

    // The group is added in mid-fade. The clip's time runs on to 0.8 s, so the group gets alpha
    // 0.2, while the image is no longer written and keeps 0.7 from 0.3 s.
    auto* group = entity->Add<CanvasGroup>();
    Frames(5);
    EXPECT_NEAR(group->alpha, 0.2f, 1e-4f);
    EXPECT_NEAR(image->color.a, 0.7f, 1e-4f);
}

TEST(AnimatorShake, OffsetsAddToTheLocalPositionAndComeBackToRest) {
    World world;
    Entity* e = world.scene().CreateEntity("Warning");
    e->transform().SetLocalPosition({5, 0, 0});
    auto* animator = e->Add<Animator>();
    animator->AddState("Shake", std::make_shared<AnimationClip>(AnimationClip::Shake(0.4f, 2, 2)));
    world.RunFrame(0.05f);
    // The shake swings 2 units around the rest at 5: up to 7 at 0.05 s and down to 3 at 0.15 s.
    EXPECT_NEAR(e->transform().localPosition().x, 7, 1e-4f);
    // Moves from the shaken position, as a script would. The animator has to take its old offset
    // off before adding the new one: 7 - 2 = 5, then 5 - 2 = 3. Writing back a remembered rest
    // position would lose the 3 on y.
    e->transform().SetLocalPosition(e->transform().localPosition() + Vector3(0, 3, 0));
    world.RunFrame(0.1f);
    EXPECT_NEAR(e->transform().localPosition().x, 3, 1e-4f);
    EXPECT_NEAR(e->transform().localPosition().y, 3, 1e-4f) << "a script's move is kept";
    // This frame passes the clip's 0.4 s, so the offset is gone and x is back at 5.
    world.RunFrame(0.5f);
    EXPECT_NEAR(e->transform().localPosition().x, 5, 1e-4f);
}

}  // namespace
}  // namespace engine
