/*
 * Steps a world with match panels and a sound manager through the countdown and counts the sounds
 * that were played.
 */
#include <gtest/gtest.h>

#include "flow/FlowWorld.h"
#include "flow/SoundManager.h"
#include "support/GameSoundRig.h"
#include "ui/MatchPanelsRig.h"

namespace {

using game::GameSound;

TEST(SoundEventsTest, TheCountdownBeepsThreeTimesThenSoundsTheStart) {
    ui_test::MatchPanelsRig panels;
    flow_test::FlowWorld w([&](engine::Scene& s) {
        panels.Build(s);
        game::SoundManager::AddTo(s, GameSound::ArenaMusic);
    });
    testing_support::GameSoundRig sound(w.world);
    w.Start();
    w.Step();
    // The first beep is out after one step; by 3.5 s it must have sounded twice more.
    EXPECT_EQ(sound.Played(GameSound::CountdownBeep), 1);
    while (w.world.time().time < 3.5) w.Step();
    EXPECT_EQ(sound.Played(GameSound::CountdownBeep), 3);
    EXPECT_EQ(sound.Played(GameSound::CountdownStart), 1);
}

}  // namespace
