/*
 * Checks several small visual components, each by itself: the random tint and its HSV conversion,
 * the camera shake, the reverse gear toggle and the animator flag. Those that need an entity or
 * passing time get a TestWorld, while the conversion and the toggle are called directly. The shake
 * tests follow one path: ShakeCamera starts the movement, frames carry it on, and the rest
 * position must come back exactly.
 */
#include <gtest/gtest.h>

#include "cosmetics/AnimEvent.h"
#include "cosmetics/ButtonEvent.h"
#include "cosmetics/CameraShake.h"
#include "flow/Setting.h"
#include "cosmetics/RandomColor.h"
#include "platform/anim/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "support/TestWorld.h"

namespace {

using engine::Color;

// Allows for rounding in the colour channels, but alpha must be 1 whatever the expected colour
// holds.
void ExpectColor(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_FLOAT_EQ(actual.a, 1.0f);
}

TEST(RandomColorTest, HsvConvertsToRgbAroundTheHueCircle) {
    struct Case {
        float h, s, v;
        Color rgb;
    };
    // Hue 1 wraps round to the red of hue 0, and saturation 0 gives a grey of the value at any
    // hue. For (0.5, 0.5, 0.8) the lowest channel is 0.8 * (1 - 0.5) = 0.4, and 1/12 lies halfway
    // between red at 0 and yellow at 1/6, so green is 0.5.
    for (const Case& c : {Case{0, 1, 1, Color::Rgb(1, 0, 0)}, Case{1.0f / 3, 1, 1, Color::Rgb(0, 1, 0)},
                          Case{2.0f / 3, 1, 1, Color::Rgb(0, 0, 1)}, Case{1, 1, 1, Color::Rgb(1, 0, 0)},
                          Case{0.5f, 0.5f, 0.8f, Color::Rgb(0.4f, 0.8f, 0.8f)}, Case{0.3f, 0, 0.25f, Color::Rgb(0.25f, 0.25f, 0.25f)},
                          Case{1.0f / 12, 1, 1, Color::Rgb(1, 0.5f, 0)}}) {
        ExpectColor(game::RandomColor::HsvToRgb(c.h, c.s, c.v), c.rgb);
    }
}

TEST(RandomColorTest, EqualBoundsGiveTheSameColourEveryTimeOnTheRenderersOwnMaterial) {
    auto shared = engine::Material::Create("Body");
    // With minimum and maximum equal the random draw has no room, so different seeds must give the
    // same colour.
    for (uint32_t seed : {1u, 2u, 3u}) {
        engine::MeshRenderer* renderer = nullptr;
        testing_support::TestWorld t(
            [&](engine::Scene& s) {
                engine::Entity* e = s.CreateEntity("Box");
                // Inactive while the bounds are set, because the colour is chosen on activation;
                // the checks below run without a step.
                e->SetActive(false);
                renderer = e->Add<engine::MeshRenderer>();
                renderer->SetSharedMaterial(shared);
                auto* colour = e->Add<game::RandomColor>();
                // Hue 2/3 is blue, and a value of 0.5 halves it to (0, 0, 0.5).
                colour->hueMin = colour->hueMax = 2.0f / 3;
                colour->saturationMin = colour->saturationMax = 1;
                colour->valueMin = colour->valueMax = 0.5f;
                e->SetActive(true);
            },
            seed);
        ExpectColor(renderer->sharedMaterial()->color, Color::Rgb(0, 0, 0.5f));
        EXPECT_EQ(renderer->sharedMaterial()->name, "Body (Instance)");
    }
    // The same material served all three worlds and must still have its default colour, so the
    // tint went to the copies.
    ExpectColor(shared->color, Color{});
}

TEST(CameraShakeTest, ShakesAroundTheRestPositionThenPutsItBackAndSwitchesOff) {
    game::CameraShake* shake = nullptr;
    testing_support::TestWorld t([&](engine::Scene& s) {
        engine::Entity* camera = s.CreateEntity("Camera");
        camera->transform().SetLocalPosition({1, 2, 3});
        shake = camera->Add<game::CameraShake>();
    });
    const engine::Vector3 rest{1, 2, 3};
    // Shakes for 0.5 s with an offset of at most 0.2 from the rest position.
    shake->ShakeCamera(0.5f, 0.2f);
    bool moved = false;
    for (int i = 0; i < 20; ++i) {
        t.Step();
        float off = glm::distance(shake->transform().localPosition(), rest);
        EXPECT_LE(off, 0.2f + 1e-5f);
        // Remembers whether any frame left the rest position; a camera that never moved would
        // satisfy the distance limit as well.
        moved = moved || off > 0;
    }
    EXPECT_TRUE(moved);
    // Longer than the whole 0.5 s shake, so it is over however much of it the loop above used up.
    t.StepSeconds(0.6);
    EXPECT_EQ(shake->transform().localPosition(), rest);
    EXPECT_FALSE(shake->shaketrue);
    EXPECT_FALSE(shake->enabled());

    // The component has switched itself off by now, so a second shake must enable it again and
    // return to the same rest position.
    shake->ShakeCamera(0.1f, 0.5f);
    EXPECT_TRUE(shake->enabled());
    t.StepSeconds(0.3);
    EXPECT_EQ(shake->transform().localPosition(), rest);
}

TEST(CameraShakeTest, ReducedMotionShakesNothing) {
    game::CameraShake* shake = nullptr;
    testing_support::TestWorld t([&](engine::Scene& s) {
        engine::Entity* camera = s.CreateEntity("Camera");
        camera->transform().SetLocalPosition({1, 2, 3});
        shake = camera->Add<game::CameraShake>();
    });
    // Written after the component was added, so the setting must still count when ShakeCamera is
    // called later.
    game::WriteSetting(game::settings::ReducedMotion, 1);
    shake->ShakeCamera(0.5f, 0.2f);
    for (int i = 0; i < 20; ++i) {
        t.Step();
        EXPECT_EQ(shake->transform().localPosition(), engine::Vector3(1, 2, 3));
    }
    EXPECT_FALSE(shake->shaketrue);
}

TEST(ButtonEventTest, GearChangeFlipsTheReverseGear) {
    game::ButtonEvent gear;
    gear.GearChange();
    EXPECT_TRUE(gear.inverseGear);
    // The second call tells a toggle from a method that just sets the flag.
    gear.GearChange();
    EXPECT_FALSE(gear.inverseGear);
}

TEST(AnimEventTest, DisableDetectionClearsTheDetectedFlag) {
    engine::Animator* animator = nullptr;
    game::AnimEvent* hook = nullptr;
    testing_support::TestWorld t([&](engine::Scene& s) {
        engine::Entity* saw = s.CreateEntity("Saw");
        animator = saw->Add<engine::Animator>();
        animator->AddBool("Detected");
        hook = saw->Add<game::AnimEvent>();
    });
    // Raised first, so that the false read at the end can only come from the hook. The hook is
    // given no animator; the two are linked only by sharing an entity.
    animator->SetBool("Detected", true);
    hook->DisableDetection();
    EXPECT_FALSE(animator->GetBool("Detected"));
}

}  // namespace
