/*
 * Checks the audio system from the game's side: playing with and without a device, losing and
 * regaining it, group limits on bursts, sustained sounds, pausing, and how the listener turns a
 * position into gain and pan. A rig joins a test world to a hand-driven output, so two clocks move
 * separately: stepping the game advances frames, and pulling from the device renders sound. Tests
 * play through the static Audio calls and read the result from the system, its mixer or the pulled
 * samples.
 */
#include "platform/audio/AudioSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"
#include "support/ManualAudioOutput.h"
#include "support/SamplePeak.h"
#include "support/TestWorld.h"

namespace {

using engine::Audio;
using engine::AudioBus;
using engine::AudioSystem;
using engine::PlayParams;
using testing_support::ManualAudioOutput;

// Gives two clips of 4800 samples, 0.1 s at 48000 a second. The level is constant, so a pulled
// sample grows with the number of voices sounding at that moment.
std::vector<engine::AudioClip> Clips() {
    std::vector<engine::AudioClip> clips(2);
    for (auto& clip : clips) clip.samples.assign(4800, 12000);
    return clips;
}

using testing_support::Peak;

int Warnings(const engine::LogCapture& log) { return log.CountAtLeast(engine::LogLevel::Warning); }

struct AudioRig {
    testing_support::TestWorld game;
    AudioSystem& audio = game.world.System<AudioSystem>();
    // The audio system owns the output; this plain pointer only lets a test steer it and is valid
    // as long as the system keeps that output.
    ManualAudioOutput* device = nullptr;

    explicit AudioRig(bool available = true) {
        auto output = std::make_unique<ManualAudioOutput>();
        device = output.get();
        device->available = available;
        audio.UseOutput(std::move(output));
    }
    // Opens the device before handing over the clips. The ASSERT leaves only this function when it
    // fails, not the calling test.
    void Start() {
        ASSERT_TRUE(audio.OpenDevice());
        audio.SetClips(Clips());
    }
};

TEST(AudioSystemTest, WithoutADeviceNothingIsMadeAndEveryCallIsANoOp) {
    {
        // Headless: never opened, no mixer at all.
        testing_support::TestWorld game;
        AudioSystem& audio = game.world.System<AudioSystem>();
        EXPECT_FALSE(Audio::Active());
        EXPECT_FALSE(Audio::Play(0, PlayParams{}));
        game.Step(3);
        EXPECT_EQ(audio.mixer(), nullptr);
    }
    engine::LogCapture log;
    AudioRig rig(false);
    EXPECT_FALSE(rig.audio.OpenDevice());
    rig.audio.SetClips(Clips());
    EXPECT_FALSE(Audio::Active());
    EXPECT_FALSE(Audio::Play(0, PlayParams{}));
    rig.game.Step(10);
    // The failed open is the one warning; the calls and ten frames after it add none.
    EXPECT_EQ(Warnings(log), 1);
}

TEST(AudioSystemTest, ADeviceLostMidMatchGoesSilentWithOneLineAndComesBack) {
    AudioRig rig;
    rig.Start();
    EXPECT_TRUE(Audio::Play(0, PlayParams{}));
    EXPECT_GT(Peak(rig.device->Pull(512)), 0.1f);

    engine::LogCapture log;
    rig.device->lost = true;
    rig.game.Step(30);
    EXPECT_FALSE(rig.device->open());
    EXPECT_FALSE(Audio::Active());
    EXPECT_FALSE(Audio::Play(0, PlayParams{}));
    // Thirty frames without a device still give one line, so the loss is reported once and not on
    // each retry.
    EXPECT_EQ(Warnings(log), 1);

    rig.device->appeared = true;
    rig.game.Step();
    EXPECT_TRUE(rig.device->open());
    EXPECT_EQ(rig.device->opens, 2);
    // The clips were not set again: they outlast the loss of the device.
    EXPECT_TRUE(Audio::Play(1, PlayParams{}));
    EXPECT_GT(Peak(rig.device->Pull(512)), 0.1f);
}

// The set is made off the main thread; a world that goes before it is done waits for it.
TEST(AudioSystemTest, ClipsMadeLaterAreWaitedForAtShutdown) {
    // Declared outside the rig's scope because the maker may still write to it while the rig is
    // being destroyed.
    bool made = false;
    {
        AudioRig rig;
        ASSERT_TRUE(rig.audio.OpenDevice());
        rig.audio.SetClipsLater([&made] {
            made = true;
            return Clips();
        });
        EXPECT_FALSE(Audio::Play(0, PlayParams{})) << "silent until the set is ready";
    }
    EXPECT_TRUE(made);
}

TEST(AudioSystemTest, GroupsCapABurstPerFrameSpreadItAndSpaceIt) {
    AudioRig rig;
    rig.Start();
    // Group 3 lets eight of a frame's requests through, started 0.02 s apart; group 4 asks for at
    // least 0.5 s between two plays.
    rig.audio.ConfigureGroup(3, {8, 8, 0.02f, 0});
    rig.audio.ConfigureGroup(4, {1, 0, 0, 0.5f});
    PlayParams knock;
    knock.group = 3;
    for (int i = 0; i < 199; ++i) Audio::Play(0, knock);
    EXPECT_EQ(rig.audio.PlayCount(0), 8);
    // The eight start 20 ms apart: a shower, not one blow.
    const std::vector<float> out = rig.device->Pull(4800);
    // Samples are interleaved left and right, so twice the frame number picks the left one. With
    // starts at 0, 0.02, 0.04 s and so on, one voice sounds at 0.01 s, three at 0.05 s and five at
    // 0.09 s.
    auto level = [&](float seconds) { return out[2 * static_cast<size_t>(seconds * 48000)]; };
    EXPECT_LT(level(0.01f), level(0.05f));
    EXPECT_LT(level(0.05f), level(0.09f));
    // The last three start at 0.10 s or later, beyond the 0.1 s pulled, and already count as
    // active.
    EXPECT_EQ(rig.audio.mixer()->activeVoices(), 8);
    rig.game.Step();
    Audio::Play(0, knock);
    EXPECT_EQ(rig.audio.PlayCount(0), 9) << "the cap is per frame";

    // A group with a minimum interval: once per half second, however often it is asked.
    PlayParams chime;
    chime.group = 4;
    for (int frame = 0; frame < 60; ++frame) {
        Audio::Play(1, chime);
        rig.game.Step();
    }
    // Sixty frames of 1/60 s let a chime through at 0 and about 0.5 s; the next would be due at 1
    // s, after the loop.
    EXPECT_EQ(rig.audio.PlayCount(1), 2);
}

TEST(AudioSystemTest, SustainKeepsOneVoicePerKeyUntilItIsNoLongerAskedFor) {
    AudioRig rig;
    rig.Start();
    for (int frame = 0; frame < 30; ++frame) {
        Audio::Sustain(7, 0, PlayParams{}, nullptr, 0.1f);
        Audio::Sustain(8, 1, PlayParams{}, nullptr, 0.1f);
        rig.game.Step();
        // 800 samples are 1/60 s, so sound and game keep pace. The half second outlasts the 0.1 s
        // clips, yet each key still has its first voice.
        rig.device->Pull(800);
    }
    EXPECT_EQ(rig.audio.PlayCount(0), 1);
    EXPECT_EQ(rig.audio.mixer()->activeVoices(), 2);
    // 0.2 s with no Sustain call ends both voices; the pull then lets the mixer finish them.
    rig.game.StepSeconds(0.2);
    rig.device->Pull(4800);
    EXPECT_EQ(rig.audio.mixer()->activeVoices(), 0);
}

TEST(AudioSystemTest, PauseHoldsTheWorldsSoundsButNotTheInterface) {
    AudioRig rig;
    rig.Start();
    PlayParams loop;
    loop.loop = true;
    Audio::Play(0, loop);
    rig.device->Pull(512);
    Audio::Pause(true);
    EXPECT_FALSE(Audio::Play(0, PlayParams{})) << "new effects are dropped while paused";
    PlayParams tap;
    tap.bus = AudioBus::Interface;
    EXPECT_TRUE(Audio::Play(1, tap));
    rig.device->Pull(512);
    // The two are the held loop and the tap: pausing keeps a world sound's voice instead of ending
    // it.
    EXPECT_EQ(rig.audio.mixer()->activeVoices(), 2);
    Audio::Pause(false);
    EXPECT_TRUE(Audio::Play(0, PlayParams{}));
}

TEST(AudioListenerTest, FallOffAndPanFromTheCamera) {
    engine::AudioListener ear;
    ear.Place({0, 0, 0}, {1, 0, 0});
    // Full volume reaches 25 units, so 50 gives 25 / 50 = 0.5. At 200 the same rule would give
    // 0.125, but the hearing limit cuts it to 0. Pan stops at 0.8 even for a sound exactly to the
    // side.
    struct Case {
        engine::Vector3 at;
        float gain, pan;
    } cases[] = {
        {{0, 0, 10}, 1.0f, 0.0f},      // ahead, near: full
        {{20, 0, 0}, 1.0f, 0.8f},      // to the right
        {{-20, 0, 0}, 1.0f, -0.8f},    // to the left
        {{0, 0, 50}, 0.5f, 0.0f},      // twice the full-volume distance: half
        {{0, 0, 200}, 0.0f, 0.0f},     // out of hearing
        {{0, 0, 0}, 1.0f, 0.0f},       // at the camera
    };
    for (const Case& c : cases) {
        const auto heard = ear.Hear(c.at);
        EXPECT_NEAR(heard.gain, c.gain, 1e-4f) << c.at.x << "," << c.at.z;
        EXPECT_NEAR(heard.pan, c.pan, 1e-4f) << c.at.x << "," << c.at.z;
    }
    // A position that is not a number must give silence, not a NaN gain passed on to the mix.
    const auto nan = ear.Hear({NAN, 0, 0});
    EXPECT_EQ(nan.gain, 0.0f);
}

}  // namespace
