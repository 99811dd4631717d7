/*
 * Puts a TapticManager into a small running world and checks which haptic presets reach a
 * recording device, and when. The fixture's scene callback creates the manager on an entity and
 * stores the pointer, and SetUp starts the world before the test body runs. A test then makes a
 * request, advances the world by frames or seconds and compares counts on the device, so the
 * spacing of repeats is checked along with their number. Requests that should be dropped are
 * checked the same way, by stepping well past the time they would need and expecting no change.
 */
#include "flow/TapticManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "flow/FlowWorld.h"
#include "flow/Setting.h"

namespace {

using engine::HapticPreset;
using game::HapticTypes;
using game::TapticManager;

class TapticManagerTest : public ::testing::Test {
protected:
    void SetUp() override { world.Start(); }

    // Must stay declared before world. Members are initialised in order, so this nullptr would
    // wipe out a pointer stored by a callback that ran while world was being built.
    TapticManager* taptic = nullptr;
    flow_test::FlowWorld world{[this](engine::Scene& s) {
        taptic = s.CreateEntity("GameManager")->Add<TapticManager>();
    }};
    // Must stay after world, because the reference is bound through it.
    engine::RecordingHapticsDevice& haptics = *world.haptics;
};

TEST_F(TapticManagerTest, GetTypeMapsEachTypeToItsPresetAndOthersToLightImpact) {
    EXPECT_EQ(TapticManager::GetType(HapticTypes::LightImpact), HapticPreset::LightImpact);
    EXPECT_EQ(TapticManager::GetType(HapticTypes::MediumImpact), HapticPreset::MediumImpact);
    EXPECT_EQ(TapticManager::GetType(HapticTypes::HeavyImpact), HapticPreset::HeavyImpact);
    EXPECT_EQ(TapticManager::GetType(HapticTypes::Failure), HapticPreset::Failure);
    EXPECT_EQ(TapticManager::GetType(HapticTypes::Success), HapticPreset::Success);
    // Numbers above and below the mapped types fall back to LightImpact instead of failing.
    EXPECT_EQ(TapticManager::GetType(static_cast<HapticTypes>(9)), HapticPreset::LightImpact);
    EXPECT_EQ(TapticManager::GetType(static_cast<HapticTypes>(-1)), HapticPreset::LightImpact);
}

TEST_F(TapticManagerTest, RepeatsWithoutDelayPlayOnConsecutiveFrames) {
    taptic->Impact(HapticTypes::MediumImpact, 0, 3);
    // The first count is taken before any step, so the leading 1 shows that Impact plays once
    // during the call itself. The next two frames add one play each, and the last two show that it
    // stops at 3.
    std::vector<int> counts{haptics.Count(HapticPreset::MediumImpact)};
    for (int frame = 0; frame < 4; ++frame) {
        world.Step();
        counts.push_back(haptics.Count(HapticPreset::MediumImpact));
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 3, 3}));
    EXPECT_EQ(haptics.Total(), 3);
}

TEST_F(TapticManagerTest, RepeatsWithADelayPlayThatFarApart) {
    taptic->Impact(HapticTypes::HeavyImpact, 0.1f, 2);
    EXPECT_EQ(haptics.Count(HapticPreset::HeavyImpact), 1);
    // 0.08 s is still short of the 0.1 s delay, so the count stays at 1. The further 0.04 s brings
    // the total to 0.12 s, past the second play.
    world.StepSeconds(0.08);
    EXPECT_EQ(haptics.Count(HapticPreset::HeavyImpact), 1);
    world.StepSeconds(0.04);
    EXPECT_EQ(haptics.Count(HapticPreset::HeavyImpact), 2);
}

struct TapticCountCase {
    int count;
    float delay;
    int played;
};

class TapticCountTest : public TapticManagerTest, public ::testing::WithParamInterface<TapticCountCase> {};

TEST_P(TapticCountTest, PlaysExactlyCountPresets) {
    taptic->Impact(HapticTypes::LightImpact, GetParam().delay, GetParam().count);
    // Ten frames leave room to spare: the largest count, 5, needs the call itself and four frames,
    // so a play too many would show up as well.
    world.Step(10);
    EXPECT_EQ(haptics.Count(HapticPreset::LightImpact), GetParam().played);
}

// Counts of zero and below play nothing, not even the immediate first one. A delay of -1 or NaN
// still gives all three plays within the ten frames, so neither one stalls the sequence.
INSTANTIATE_TEST_SUITE_P(Counts, TapticCountTest,
                         ::testing::Values(TapticCountCase{0, 0, 0}, TapticCountCase{-4, 0, 0}, TapticCountCase{1, 0, 1},
                                           TapticCountCase{5, 0, 5}, TapticCountCase{3, -1, 3},
                                           TapticCountCase{3, std::numeric_limits<float>::quiet_NaN(), 3}));

TEST_F(TapticManagerTest, OverlappingRequestsEachPlayTheirPresets) {
    for (int i = 0; i < 4; ++i) taptic->Impact(HapticTypes::LightImpact, 0, 2);
    // Four requests of two plays make 8. A newer request therefore neither cancels nor absorbs one
    // that is still running.
    world.Step(3);
    EXPECT_EQ(haptics.Count(HapticPreset::LightImpact), 8);
}

TEST_F(TapticManagerTest, AnUnsupportedDeviceStartsNothing) {
    // Support is withdrawn after the world has started, so a manager that looked at it just once
    // during start-up would fail here.
    haptics.SetSupported(false);
    taptic->Impact(HapticTypes::MediumImpact, 0, 3);
    taptic->ImpactPattern(HapticTypes::Success);
    world.Step(30);
    EXPECT_EQ(haptics.Total(), 0);
}

TEST_F(TapticManagerTest, TheHapticsSettingOffPlaysNothing) {
    game::WriteSetting(game::settings::Haptics, 0);
    taptic->Impact(HapticTypes::MediumImpact, 0, 3);
    taptic->ImpactPattern(HapticTypes::Success);
    world.Step(30);
    EXPECT_EQ(haptics.Total(), 0);
    // With the setting on again the next request plays at once. The total of 1 also shows that the
    // requests made while it was off were dropped rather than saved up.
    game::WriteSetting(game::settings::Haptics, 1);
    taptic->Impact(HapticTypes::MediumImpact, 0, 1);
    EXPECT_EQ(haptics.Total(), 1);
}

TEST_F(TapticManagerTest, PatternsForSuccessAndFailureOnly) {
    taptic->ImpactPattern(HapticTypes::Success);
    // The success pattern is five light impacts, all played within 0.45 s.
    world.StepSeconds(0.45);
    EXPECT_EQ(haptics.Count(HapticPreset::LightImpact), 5);
    taptic->ImpactPattern(HapticTypes::Failure);
    taptic->ImpactPattern(HapticTypes::HeavyImpact);
    taptic->ImpactPattern(HapticTypes::MediumImpact);
    world.Step(5);
    EXPECT_EQ(haptics.Count(HapticPreset::Failure), 1);
    // Five light impacts and one Failure make 6, so the heavy and medium requests added nothing:
    // those types have no pattern.
    EXPECT_EQ(haptics.Total(), 6);
}

TEST_F(TapticManagerTest, RequestsStopWithTheManagersEntity) {
    taptic->Impact(HapticTypes::LightImpact, 0, 100);
    world.Step(2);
    // By now one play came from the call and one from each of the two frames. Deactivating the
    // entity ends the sequence, so the total stays at 3 of the 100 asked for.
    taptic->entity().SetActive(false);
    world.Step(10);
    EXPECT_EQ(haptics.Total(), 3);
}

}  // namespace
