/*
 * Checks the game's sound calls by counting what was played and by measuring the samples that
 * reach the audio device. SoundScene builds a world with a sound manager and its music, then
 * attaches a sound rig; the tests call the static SoundManager methods, or tap a button, and look
 * at the rig. Frames and audio output advance separately, through Step and Pull, so a test that
 * depends on both has to drive both.
 */
#include "flow/SoundManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "flow/Setting.h"
#include "platform/services/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEvent.h"
#include "support/GameSoundRig.h"
#include "support/SamplePeak.h"
#include "support/TestWorld.h"

namespace {

using game::GameSound;
using game::SoundManager;

using testing_support::Peak;

// `sound` is built from `game.world`, so it has to be declared after `game`; it is then also
// destroyed first.
struct SoundScene {
    testing_support::TestWorld game{[](engine::Scene& s) { SoundManager::AddTo(s, GameSound::ArenaMusic); }};
    testing_support::GameSoundRig sound{game.world};
};

TEST(SoundManagerTest, HeadlessEveryCallIsANoOp) {
    // No sound rig is attached here, so the world has no audio system and the calls have nothing
    // to play on.
    testing_support::TestWorld game([](engine::Scene& s) { SoundManager::AddTo(s, GameSound::ArenaMusic); });
    SoundManager::Play(GameSound::UiTap);
    SoundManager::Knock({0, 0, 0});
    SoundManager::TimerSecond(5);
    game.Step(5);
    EXPECT_EQ(game.world.FindSystem<engine::AudioSystem>(), nullptr);
}

TEST(SoundManagerTest, TheMusicLoopsOnItsOwnVolumeAndEffectsFollowTheirs) {
    SoundScene w;
    // With effects at 0 any sound heard must be the music. The tap is still counted as played, so
    // Played says nothing about loudness.
    engine::Prefs::SetInt(game::settings::EffectsVolume.key, 0);
    w.game.Step(3);
    EXPECT_EQ(w.sound.Played(GameSound::ArenaMusic), 1);
    SoundManager::Play(GameSound::UiTap);
    EXPECT_EQ(w.sound.Played(GameSound::UiTap), 1);
    // Music alone: heard at the music volume's default, and the tap is silent.
    EXPECT_GT(Peak(w.sound.device->Pull(4800)), 0.01f);

    engine::Prefs::SetInt(game::settings::MusicVolume.key, 0);
    w.game.Step();
    // The first samples after the change are pulled but not judged; those that follow must be
    // exactly silent.
    w.sound.device->Pull(512);
    EXPECT_EQ(Peak(w.sound.device->Pull(1024)), 0.0f);

    engine::Prefs::SetInt(game::settings::EffectsVolume.key, 100);
    w.game.Step();
    SoundManager::Play(GameSound::UiTap);
    EXPECT_GT(Peak(w.sound.device->Pull(1024)), 0.01f);
    EXPECT_EQ(w.sound.Played(GameSound::ArenaMusic), 1) << "the loop was kept up, not restarted";
}

// The pause menu holds the settings: a volume turned up there is heard at once, the world
// paused.
TEST(SoundManagerTest, AVolumeChangedWhilePausedIsHeardAtOnce) {
    SoundScene w;
    engine::Prefs::SetInt(game::settings::EffectsVolume.key, 0);
    engine::Prefs::SetInt(game::settings::MusicVolume.key, 0);
    w.game.Step(3);
    w.game.world.SetPaused(true);
    w.game.Step(2);
    engine::Prefs::SetInt(game::settings::EffectsVolume.key, 100);
    w.game.Step();
    // Clears output from before the tap. The music is at 0 too, so the peak measured next can only
    // come from the tap.
    w.sound.device->Pull(4800);
    SoundManager::Play(GameSound::UiTap);
    EXPECT_GT(Peak(w.sound.device->Pull(1024)), 0.01f);
}

TEST(SoundManagerTest, TheCountdownTicksOncePerSecondShown) {
    SoundScene w;
    w.game.Step();
    // Eight calls show three different seconds, and a repeated second adds no tick.
    for (int second : {9, 9, 9, 8, 8, 7, 7, 7}) {
        SoundManager::TimerSecond(second);
        w.game.Step();
    }
    EXPECT_EQ(w.sound.Played(GameSound::TimerTick), 3);
}

TEST(SoundManagerTest, ASawGrindsOnWhileItCutsAndStopsAfter) {
    SoundScene w;
    engine::Entity* saw = w.game.scene().CreateEntity("Saw");
    w.game.Step();
    // The cuts come one second apart, and each keeps the running grind going instead of starting
    // another, so one play covers all three.
    for (int cut = 0; cut < 3; ++cut) {
        SoundManager::SawCut(*saw);
        w.game.StepSeconds(1.0);
        w.sound.device->Pull(4800);
    }
    EXPECT_EQ(w.sound.Played(GameSound::SawGrind), 1);
    // Longer than the gap between cuts, so the grind runs out; the pull then moves the mixer on
    // before its voices are counted.
    w.game.StepSeconds(1.5);
    w.sound.device->Pull(4800);
    // Only the music is left.
    EXPECT_EQ(w.sound.audio.mixer()->activeVoices(), 1);
}

TEST(SoundManagerTest, AnyButtonTapSoundsWhileTheSceneHasItsManager) {
    SoundScene w;
    w.game.Step();
    engine::Button* button = w.game.scene().CreateEntity("Button")->Add<engine::Button>();
    int clicks = 0;
    button->onClick = [&] { ++clicks; };
    engine::PointerEvent event;
    button->OnPointerClick(event);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(w.sound.Played(GameSound::UiTap), 1);
    // A button that is not interactable must ignore the tap, so the count stays at 1.
    button->interactable = false;
    button->OnPointerClick(event);
    EXPECT_EQ(w.sound.Played(GameSound::UiTap), 1);
}

}  // namespace
