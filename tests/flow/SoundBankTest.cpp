#include "flow/SoundBank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/SoundSignature.h"

namespace {

using game::GameSound;
using game::SoundBank;
using testing_support::Analyse;

// Each event's sound by its signature: length in seconds, RMS level at least this loud, and
// the octave band that carries it (band k: 62.5 * 2^k .. 125 * 2^k Hz).
struct Expected {
    GameSound sound;
    float minSeconds, maxSeconds;
    float minRmsDb;
    int minBand, maxBand;
};

const Expected kTable[] = {
    {GameSound::SawGrind, 0.5f, 0.5f, -20, 5, 6},        // a gritty 2-3 kHz rasp
    {GameSound::Knock1, 0.15f, 0.25f, -24, 3, 3},        // a short metallic knock, 0.5-1 kHz
    {GameSound::Knock2, 0.15f, 0.25f, -24, 3, 4},
    {GameSound::Knock3, 0.15f, 0.25f, -24, 3, 4},
    {GameSound::Knock4, 0.15f, 0.25f, -24, 3, 4},
    {GameSound::GunShot, 0.2f, 0.3f, -22, 0, 2},          // a low thump in a noise burst
    {GameSound::BulletImpact, 0.1f, 0.2f, -24, 4, 5},     // a bright tick
    {GameSound::LaserHum, 0.5f, 0.5f, -12, 0, 2},         // a low buzz
    {GameSound::CarDeath, 1.0f, 1.5f, -22, 0, 1},         // a deep burst
    {GameSound::HealthPickup, 0.4f, 0.7f, -20, 4, 5},     // a rising chime
    {GameSound::CoinPickup, 0.25f, 0.4f, -10, 3, 4},     // two tones near 1 kHz
    {GameSound::CoinArrive, 0.1f, 0.2f, -18, 4, 5},       // a high ping
    {GameSound::CountdownBeep, 0.15f, 0.3f, -6, 3, 3},    // 880 Hz
    {GameSound::CountdownStart, 0.5f, 0.8f, -16, 3, 4},
    {GameSound::TimerTick, 0.05f, 0.12f, -20, 4, 4},
    {GameSound::LevelComplete, 1.0f, 2.0f, -22, 3, 4},
    {GameSound::GameOver, 1.0f, 2.0f, -16, 2, 2},         // falling, low
    {GameSound::LevelUpFill, 0.8f, 1.2f, -12, 2, 4},
    {GameSound::ChestOpen, 0.5f, 0.9f, -22, 0, 4},
    {GameSound::ChestPrize, 0.7f, 1.1f, -18, 4, 5},
    {GameSound::UiTap, 0.03f, 0.08f, -18, 4, 4},
    {GameSound::PartSnap, 0.15f, 0.3f, -22, 1, 2},
    {GameSound::DropRefused, 0.25f, 0.45f, -6, 1, 2},     // a low buzzer
    {GameSound::GarageMusic, 12, 24, -20, 0, 4},
    {GameSound::ArenaMusic, 12, 24, -22, 0, 4},
};

TEST(SoundBankTest, EveryEventMakesItsOwnSound) {
    ASSERT_EQ(std::size(kTable), static_cast<size_t>(game::kGameSoundCount));
    for (const Expected& e : kTable) {
        const engine::AudioClip clip = SoundBank::Make(e.sound);
        const auto s = Analyse(clip.samples, clip.sampleRate);
        const char* name = SoundBank::Info(e.sound).name;
        EXPECT_GE(s.seconds, e.minSeconds) << name;
        EXPECT_LE(s.seconds, e.maxSeconds) << name;
        EXPECT_GE(s.rmsDb, e.minRmsDb) << name;
        EXPECT_LE(s.peak, 0.95f) << name;
        EXPECT_GE(s.band, e.minBand) << name;
        EXPECT_LE(s.band, e.maxBand) << name;
    }
}

TEST(SoundBankTest, TheSetIsDeterministicAndNamedOncePerEvent) {
    const auto a = SoundBank::Make(GameSound::Knock3);
    const auto b = SoundBank::Make(GameSound::Knock3);
    EXPECT_EQ(a.samples, b.samples);
    EXPECT_NE(a.samples, SoundBank::Make(GameSound::Knock4).samples) << "the knock's takes differ";
    std::vector<std::string> names;
    for (int i = 0; i < game::kGameSoundCount; ++i) names.emplace_back(SoundBank::Info(static_cast<GameSound>(i)).name);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
}

// A loop's last sample runs into its first without a step.
TEST(SoundBankTest, LoopsAreSeamless) {
    for (GameSound loop : {GameSound::SawGrind, GameSound::LaserHum, GameSound::GarageMusic, GameSound::ArenaMusic}) {
        const auto clip = SoundBank::Make(loop);
        int maxStep = 0;
        for (size_t i = 1; i < clip.samples.size(); ++i) maxStep = std::max(maxStep, std::abs(clip.samples[i] - clip.samples[i - 1]));
        const int seam = std::abs(clip.samples.front() - clip.samples.back());
        EXPECT_LE(seam, maxStep) << SoundBank::Info(loop).name;
    }
}

}  // namespace
