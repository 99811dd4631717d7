/*
 * Checks that the slider's fill shows how much of the starting distance to the target the player
 * has covered, and that it stays put outside Play. SliderWorld places the target startDistance
 * ahead and runs a frame before a test moves anything. Each move is followed by a frame, after
 * which the fill is read.
 */
#include "ui/LevelSlider.h"

#include <gtest/gtest.h>

#include "flow/FlowWorld.h"
#include "flow/GameManagerRig.h"
#include "platform/ui/UiImage.h"

namespace {

using game::GameState;

struct SliderWorld : flow_test::FlowWorld {
    flow_test::GameManagerRig rig;
    game::LevelSlider* slider = nullptr;
    engine::Entity* player = nullptr;
    engine::UiImage* fill = nullptr;

    explicit SliderWorld(float startDistance)
        : FlowWorld([this, startDistance](engine::Scene& s) {
              rig.Build(s);
              player = s.CreateEntity("Player");
              engine::Entity* target = s.CreateEntity("Target");
              target->transform().SetPosition({0, 0, startDistance});
              fill = s.CreateEntity("Fill")->Add<engine::UiImage>();
              // A value that none of the tested positions gives, so an untouched fill can be told
              // apart.
              fill->fillAmount = 0.25f;
              slider = s.CreateEntity("Slider")->Add<game::LevelSlider>();
              slider->player = player;
              slider->target = target;
              slider->fill = fill;
          }) {
        // Called in the body, as the FlowWorld base is constructed before the rig and the pointers
        // that the builder fills.
        Start();
        Step();
    }
    void MovePlayerTo(float z) {
        player->transform().SetPosition({0, 0, z});
        Step();
    }
};

TEST(LevelSliderTest, FillsAsThePlayerApproachesTheTargetDuringPlay) {
    SliderWorld w(10);
    w.rig.manager->SetState(GameState::Play);
    // Progress is 1 - distance / 10, with the distance unsigned: z = 7.5 leaves 2.5, so 0.75. At
    // -4 and at 24 the target is 14 away, which gives -0.4 and is clamped to 0.
    for (auto [z, expected] : {std::pair{5.0f, 0.5f}, {7.5f, 0.75f}, {10.0f, 1.0f}, {0.0f, 0.0f}, {-4.0f, 0.0f},
                               {24.0f, 0.0f}}) {
        w.MovePlayerTo(z);
        EXPECT_NEAR(w.fill->fillAmount, expected, 1e-5f) << z;
    }
}

TEST(LevelSliderTest, StaysStillOutsidePlay) {
    SliderWorld w(10);
    w.MovePlayerTo(5);
    EXPECT_FLOAT_EQ(w.fill->fillAmount, 0.25f);
    w.rig.manager->SetState(GameState::Pause);
    w.MovePlayerTo(8);
    EXPECT_FLOAT_EQ(w.fill->fillAmount, 0.25f);
}

TEST(LevelSliderTest, AZeroStartingDistanceOrAMissingTargetShowsNoProgress) {
    // The target starts at the player's own place, so there is no distance to divide by and the
    // fill must be 0.
    SliderWorld w(0);
    w.rig.manager->SetState(GameState::Play);
    w.MovePlayerTo(3);
    EXPECT_FLOAT_EQ(w.fill->fillAmount, 0.0f);
    engine::Destroy(w.slider->target.get());
    w.Step();
    EXPECT_FALSE(w.slider->CheckTargetsExist());
    EXPECT_FLOAT_EQ(w.slider->Progress(), 0.0f);
}

}  // namespace
