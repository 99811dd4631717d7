/*
 * Renders short made-up clips through the mixer and checks voice limits, priorities, volume,
 * timing, pan, pausing and bad input from the samples and the voice count. Each test builds its
 * own mixer, plays clips with parameters from a small helper and renders a chosen number of stereo
 * frames. Play only queues work for the mix, so checks on sound or on a voice's end come after a
 * Render.
 */
#include "platform/audio/Mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/SamplePeak.h"

namespace {

using engine::AudioBus;
using engine::AudioClip;
using engine::Mixer;
using engine::PlayParams;

constexpr int kRate = Mixer::kSampleRate;

// The sine peaks at the given share of full 16-bit scale; 0.9 leaves a little headroom. The index
// is widened to double so the phase stays exact in long clips.
AudioClip Sine(float hz, float seconds, float amplitude = 0.9f) {
    AudioClip clip;
    clip.samples.resize(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < clip.samples.size(); ++i) {
        clip.samples[i] = static_cast<int16_t>(32767 * amplitude * std::sin(2 * 3.14159265 * hz * static_cast<double>(i) / kRate));
    }
    return clip;
}

// A constant has no zero crossings, so a single sample is enough to tell whether the clip is
// sounding; a value of 0 gives a voice that takes a place without being heard.
AudioClip Constant(int16_t value, float seconds) {
    AudioClip clip;
    clip.samples.assign(static_cast<size_t>(seconds * kRate), value);
    return clip;
}

// Renders in device-sized blocks and returns everything rendered.
std::vector<float> Render(Mixer& mixer, int frames, int block = 512) {
    std::vector<float> out(2 * static_cast<size_t>(frames));
    // Two floats per frame, so the write position is 2 * f. The last block is cut short to stay
    // inside the buffer when frames is no multiple of block.
    for (int f = 0; f < frames; f += block) mixer.Render(out.data() + 2 * f, std::min(block, frames - f));
    return out;
}

using testing_support::Peak;

// A group of -1 means no group, so only the mixer's own voice count limits the sound.
PlayParams Params(int priority = 0, int group = -1, bool loop = false) {
    PlayParams p;
    p.priority = priority;
    p.group = group;
    p.loop = loop;
    return p;
}

// A critical hit's burst: 199 knocks in one frame against 32 voices, over a playing jingle.
TEST(MixerTest, ABurstKeepsTheVoiceAndGroupLimitsAndNeverClips) {
    Mixer mixer(32);
    const AudioClip jingle = Sine(880, 1.0f);
    const AudioClip knock = Sine(700, 0.2f);
    mixer.SetGroupLimit(0, 8);
    mixer.Play(jingle, Params(8));
    for (int i = 0; i < 199; ++i) {
        PlayParams p = Params(1, 0);
        // Eight knocks of amplitude 0.9 could already add up to 7.2 at normal volume; asking for
        // four times that makes sure the ceiling is put to work.
        p.volume = 4;
        mixer.Play(knock, p);
    }
    const std::vector<float> out = Render(mixer, 512);
    EXPECT_EQ(mixer.activeVoices(), 9) << "eight knocks and the jingle";
    EXPECT_LE(Peak(out), Mixer::kCeiling + 1e-6f);

    // Ungrouped, the burst fills every voice and drops the rest; the jingle keeps its voice.
    for (int i = 0; i < 199; ++i) mixer.Play(knock, Params(1));
    const std::vector<float> full = Render(mixer, 4800);
    // A knock lasts 0.2 s, 9600 frames, and only 5312 have been rendered by now, so none has ended
    // and all 32 voices are still in use.
    EXPECT_EQ(mixer.activeVoices(), 32);
    EXPECT_LE(Peak(full), Mixer::kCeiling + 1e-6f);
    // Guards against keeping below the ceiling by simply muting the mix.
    EXPECT_GT(Peak(full), 0.5f);
}

TEST(MixerTest, AFullMixerGivesWayByPriority) {
    const AudioClip silent = Constant(0, 1.0f);
    const AudioClip tone = Sine(440, 0.5f);
    struct Case {
        int fillers, newcomer;
        // A newcomer of higher priority takes a voice, one of lower priority is dropped, and on a
        // tie the newcomer wins.
        bool heard;
    } cases[] = {{1, 8, true}, {8, 1, false}, {5, 5, true}};
    for (const Case& c : cases) {
        Mixer mixer(32);
        // The fillers are silent and loop, so they hold all 32 voices and any sound in the output
        // is the newcomer's.
        for (int i = 0; i < 32; ++i) mixer.Play(silent, Params(c.fillers, -1, true));
        mixer.Play(tone, Params(c.newcomer));
        const std::vector<float> out = Render(mixer, 2048);
        EXPECT_EQ(Peak(out) > 0.1f, c.heard) << c.fillers << " vs " << c.newcomer;
        EXPECT_EQ(mixer.activeVoices(), 32);
    }
}

TEST(MixerTest, VolumeZeroIsSilence) {
    const AudioClip tone = Sine(440, 0.5f);
    {
        Mixer mixer;
        mixer.SetBusVolume(AudioBus::Effects, 0);
        for (int i = 0; i < 10; ++i) mixer.Play(tone, Params());
        EXPECT_EQ(Peak(Render(mixer, 4800)), 0.0f);
    }
    {
        Mixer mixer;
        PlayParams p = Params();
        p.volume = 0;
        mixer.Play(tone, p);
        EXPECT_EQ(Peak(Render(mixer, 4800)), 0.0f);
    }
    {
        // Turned down while playing: silent once the ramp is over.
        Mixer mixer;
        mixer.Play(tone, Params(0, -1, true));
        EXPECT_GT(Peak(Render(mixer, 1024)), 0.1f);
        mixer.SetBusVolume(AudioBus::Effects, 0);
        const std::vector<float> out = Render(mixer, 1024);
        // The second argument skips the first 128 stereo frames, where the volume is still ramping
        // down; after them the silence must be exact.
        EXPECT_EQ(Peak(out, 2 * 128), 0.0f);
    }
    {
        // The music bus is its own.
        Mixer mixer;
        mixer.SetBusVolume(AudioBus::Effects, 0);
        PlayParams p = Params();
        p.bus = AudioBus::Music;
        mixer.Play(tone, p);
        EXPECT_GT(Peak(Render(mixer, 4800)), 0.1f);
    }
}

TEST(MixerTest, DelayPitchAndEndTiming) {
    Mixer mixer;
    const AudioClip one = Constant(16000, 1.0f);
    PlayParams late = Params();
    late.delay = 0.01f;
    mixer.Play(one, late);
    std::vector<float> out = Render(mixer, 1024);
    // A delay of 0.01 s is 480 frames, so the first 960 floats are silent. Frame 700 is well past
    // the start.
    EXPECT_EQ(Peak(std::vector<float>(out.begin(), out.begin() + 2 * 480)), 0.0f);
    EXPECT_GT(out[2 * 700], 0.1f);

    // An octave up plays the one-second clip in half a second.
    Mixer fast;
    PlayParams up = Params();
    up.pitch = 2;
    fast.Play(one, up);
    // At double pitch the clip lasts 24000 frames. After 23488 it must still play, and the next
    // 1024 take it past the end.
    Render(fast, kRate / 2 - 512);
    EXPECT_EQ(fast.activeVoices(), 1);
    Render(fast, 1024);
    EXPECT_EQ(fast.activeVoices(), 0);
}

TEST(MixerTest, PanStopAndPause) {
    const AudioClip tone = Sine(440, 2.0f);
    Mixer mixer;
    PlayParams right = Params();
    right.pan = 1;
    const engine::VoiceHandle voice = mixer.Play(tone, right);
    std::vector<float> out = Render(mixer, 2048);
    float left = 0, rightPeak = 0;
    // Even floats are the left channel and odd ones the right. Fully panned, the left must be
    // silent but for rounding.
    for (size_t i = 0; i < out.size(); i += 2) {
        left = std::max(left, std::fabs(out[i]));
        rightPeak = std::max(rightPeak, std::fabs(out[i + 1]));
    }
    EXPECT_LT(left, 1e-6f);
    EXPECT_GT(rightPeak, 0.3f);

    mixer.SetBusPaused(AudioBus::Effects, true);
    // The first 128 frames are left out here too, as the bus fades into the pause.
    EXPECT_EQ(Peak(Render(mixer, 1024), 2 * 128), 0.0f);
    EXPECT_EQ(mixer.activeVoices(), 1) << "a paused voice is held, not ended";
    mixer.SetBusPaused(AudioBus::Effects, false);
    EXPECT_GT(Peak(Render(mixer, 1024)), 0.3f);

    mixer.Stop(voice);
    // The stopped voice is given a render to go away in. The 2 s tone is far from its own end, so
    // only Stop can have ended it.
    Render(mixer, 1024);
    EXPECT_EQ(mixer.activeVoices(), 0);
    EXPECT_EQ(Peak(Render(mixer, 512)), 0.0f);
}

TEST(MixerTest, BadParametersAndEmptyClipsPlayNothingHarmful) {
    Mixer mixer;
    const AudioClip empty;
    EXPECT_FALSE(mixer.Play(empty, Params()));
    const AudioClip tone = Sine(440, 0.1f);
    // Nobody set a limit for group 99, and the other fields are each out of range in their own
    // way; Play has to take them all at once.
    PlayParams p = Params(0, 99);
    p.volume = std::nanf("");
    p.pitch = -3;
    p.pan = INFINITY;
    p.delay = -1;
    mixer.Play(tone, p);
    const std::vector<float> out = Render(mixer, 4800);
    // Each sample is tested by itself because comparisons with NaN are false, so a search for the
    // peak could pass over one.
    for (float v : out) ASSERT_TRUE(std::isfinite(v));
    EXPECT_EQ(Peak(out), 0.0f) << "a NaN volume reads as silence";
}

}  // namespace
