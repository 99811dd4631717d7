/*
 * Checks that integer settings kept in Prefs stay within their range, both when read and when
 * written. Each test has its own PrefsStore, made current for its duration, so saved values do not
 * carry over.
 */
#include "flow/Setting.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/core/Log.h"
#include "platform/services/Prefs.h"
#include "platform/services/PrefsStore.h"

namespace {

class SettingTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Prefs::SetCurrent(&store); }
    // The store dies with the fixture, so Prefs must stop pointing at it first.
    void TearDown() override { engine::Prefs::SetCurrent(nullptr); }
    engine::PrefsStore store;
};

TEST_F(SettingTest, OutOfRangeValuesReadAsTheDefaultWithOneWarning) {
    const game::Setting& size = game::settings::ControlSize;
    for (int saved : {std::numeric_limits<int>::min(), -1, 3, 1000000, std::numeric_limits<int>::max()}) {
        engine::Prefs::SetInt(size.key, saved);
        engine::LogCapture log;
        EXPECT_EQ(game::ReadSetting(size), size.defaultValue) << saved;
        // Reading the same bad value again adds no warning.
        EXPECT_EQ(game::ReadSetting(size), size.defaultValue) << saved;
        EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Warning), 1) << saved;
    }
}

TEST_F(SettingTest, InRangeValuesRoundTripAndWritesAreClamped) {
    const game::Setting& volume = game::settings::MusicVolume;
    EXPECT_EQ(game::ReadSetting(volume), 60);
    game::WriteSetting(volume, 0);
    EXPECT_EQ(game::ReadSetting(volume), 0);
    // Clamped to the nearest end: had 250 been saved as it is, the read would give the default of
    // 60.
    game::WriteSetting(volume, 250);
    EXPECT_EQ(game::ReadSetting(volume), 100);
    game::WriteSetting(volume, -5);
    EXPECT_EQ(game::ReadSetting(volume), 0);
}

}  // namespace
