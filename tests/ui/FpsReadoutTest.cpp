#include "ui/FpsReadout.h"

#include <gtest/gtest.h>

#include "platform/services/Prefs.h"
#include "support/TestWorld.h"

namespace {

// The setting switched in the match (the pause menu's settings) shows and hides the read-out
// at once; a scene starts with it as saved.
TEST(FpsReadoutTest, FollowsTheSettingWhenItIsSwitched) {
    game::FpsReadout* readout = nullptr;
    testing_support::TestWorld t([&](engine::Scene& s) {
        engine::Prefs::SetInt("ShowFps", 1);
        readout = s.CreateEntity("FpsReadout")->Add<game::FpsReadout>();
    });
    t.Step();
    EXPECT_TRUE(readout->shown);
    engine::Prefs::SetInt("ShowFps", 0);
    t.Step();
    EXPECT_FALSE(readout->shown);
    engine::Prefs::SetInt("ShowFps", 1);
    t.Step();
    EXPECT_TRUE(readout->shown);
}

}  // namespace
