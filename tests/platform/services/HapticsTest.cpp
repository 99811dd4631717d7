/*
 * Tests the static haptics facade with no device and with a recording one that counts what is
 * played.
 */
#include "platform/services/Haptics.h"

#include <gtest/gtest.h>

#include "platform/services/RecordingHapticsDevice.h"

namespace engine {
namespace {

TEST(HapticsTest, WithoutADeviceHapticsAreUnsupportedAndPlayingIsHarmless) {
    Haptics::SetCurrent(nullptr);
    EXPECT_FALSE(Haptics::Supported());
    Haptics::Play(HapticPreset::HeavyImpact);
}

TEST(HapticsTest, RecordingDeviceCountsEachPreset) {
    RecordingHapticsDevice device;
    Haptics::SetCurrent(&device);
    EXPECT_TRUE(Haptics::Supported());
    Haptics::Play(HapticPreset::MediumImpact);
    Haptics::Play(HapticPreset::MediumImpact);
    Haptics::Play(HapticPreset::Success);
    // A number cast to a preset: four plays give a total of three, so this one is not counted.
    Haptics::Play(static_cast<HapticPreset>(9));
    EXPECT_EQ(device.Count(HapticPreset::MediumImpact), 2);
    EXPECT_EQ(device.Count(HapticPreset::Success), 1);
    EXPECT_EQ(device.Count(HapticPreset::LightImpact), 0);
    EXPECT_EQ(device.Total(), 3);

    device.SetSupported(false);
    EXPECT_FALSE(Haptics::Supported());
    device.Clear();
    EXPECT_EQ(device.Total(), 0);
    // The facade holds the address of a local, so it is cleared before the device is destroyed.
    Haptics::SetCurrent(nullptr);
}

}  // namespace
}  // namespace engine
