#include "flow/SoundBank.h"

#include <array>

#include "flow/EffectSynth.h"
#include "flow/MusicSynth.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"

namespace game {
namespace {

using engine::AudioBus;

// Priorities: what the player must hear (the countdown, a death, a result) outranks what
// there is a lot of (knocks, shots).
constexpr std::array<SoundInfo, kGameSoundCount> kSounds{{
    {"saw_grind", SoundBank::Grinds, 3, 0.45f, AudioBus::Effects},
    {"block_knock_1", SoundBank::Knocks, 1, 0.5f, AudioBus::Effects},
    {"block_knock_2", SoundBank::Knocks, 1, 0.5f, AudioBus::Effects},
    {"block_knock_3", SoundBank::Knocks, 1, 0.5f, AudioBus::Effects},
    {"block_knock_4", SoundBank::Knocks, 1, 0.5f, AudioBus::Effects},
    {"gun_shot", SoundBank::Shots, 2, 0.45f, AudioBus::Effects},
    {"bullet_impact", SoundBank::Impacts, 1, 0.4f, AudioBus::Effects},
    {"laser_hum", SoundBank::Hums, 3, 0.3f, AudioBus::Effects},
    {"car_death", SoundBank::Deaths, 6, 0.9f, AudioBus::Effects},
    {"health_pickup", SoundBank::Pickups, 5, 0.6f, AudioBus::Effects},
    {"coin_pickup", SoundBank::Pickups, 5, 0.6f, AudioBus::Effects},
    {"coin_arrive", SoundBank::Coins, 4, 0.45f, AudioBus::Interface},
    {"countdown_beep", SoundBank::Jingles, 8, 0.6f, AudioBus::Interface},
    {"countdown_start", SoundBank::Jingles, 8, 0.7f, AudioBus::Interface},
    {"timer_tick", SoundBank::Jingles, 7, 0.55f, AudioBus::Interface},
    {"level_complete", SoundBank::Jingles, 8, 0.7f, AudioBus::Interface},
    {"game_over", SoundBank::Jingles, 8, 0.7f, AudioBus::Interface},
    {"level_up_fill", SoundBank::Jingles, 7, 0.55f, AudioBus::Interface},
    {"chest_open", SoundBank::Garage, 6, 0.7f, AudioBus::Interface},
    {"chest_prize", SoundBank::Garage, 6, 0.6f, AudioBus::Interface},
    {"ui_tap", SoundBank::Taps, 5, 0.4f, AudioBus::Interface},
    {"part_snap", SoundBank::Garage, 6, 0.7f, AudioBus::Interface},
    {"drop_refused", SoundBank::Garage, 6, 0.5f, AudioBus::Interface},
    {"music_garage", SoundBank::Music, 10, 0.5f, AudioBus::Music},
    {"music_arena", SoundBank::Music, 10, 0.45f, AudioBus::Music},
}};

}  // namespace

const SoundInfo& SoundBank::Info(GameSound sound) {
    const auto i = static_cast<size_t>(sound);
    return kSounds[i < kSounds.size() ? i : 0];
}

engine::AudioClip SoundBank::Make(GameSound sound) {
    if (sound == GameSound::GarageMusic) return MusicSynth::Garage();
    if (sound == GameSound::ArenaMusic) return MusicSynth::Arena();
    return EffectSynth::Make(sound);
}

std::vector<engine::AudioClip> SoundBank::MakeAll() {
    std::vector<engine::AudioClip> clips;
    clips.reserve(kGameSoundCount);
    for (int i = 0; i < kGameSoundCount; ++i) clips.push_back(Make(static_cast<GameSound>(i)));
    return clips;
}

void SoundBank::ConfigureGroups(engine::AudioSystem& audio) {
    // A critical hit knocks off 199 details in one frame: eight of them, 22 ms apart, make a
    // shower of knocks; the rest are dropped before they reach the mixer.
    audio.ConfigureGroup(Knocks, {8, 8, 0.022f, 0});
    audio.ConfigureGroup(Grinds, {3, 0, 0, 0});
    audio.ConfigureGroup(Hums, {2, 0, 0, 0});
    audio.ConfigureGroup(Shots, {5, 3, 0.01f, 0});
    audio.ConfigureGroup(Impacts, {4, 2, 0.015f, 0});
    audio.ConfigureGroup(Deaths, {3, 0, 0, 0});
    // A pickup hands over a detail per frame: one chime per pickup, not one per detail.
    audio.ConfigureGroup(Pickups, {2, 1, 0, 0.5f});
    audio.ConfigureGroup(Coins, {4, 2, 0.03f, 0});
    audio.ConfigureGroup(Jingles, {2, 0, 0, 0});
    audio.ConfigureGroup(Taps, {2, 1, 0, 0});
    audio.ConfigureGroup(Garage, {3, 0, 0, 0});
    audio.ConfigureGroup(Music, {1, 0, 0, 0});
}

bool SoundBank::Start(engine::World& world) {
    auto& audio = world.System<engine::AudioSystem>();
    if (!audio.OpenDevice()) return false;
    ConfigureGroups(audio);
    // Made off the main thread: the first frames run while the set is synthesised.
    audio.SetClipsLater(&MakeAll);
    return true;
}

}  // namespace game
