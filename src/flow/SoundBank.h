#pragma once
#include <vector>

#include "flow/GameSound.h"
#include "platform/audio/AudioBus.h"
#include "platform/audio/AudioClip.h"

namespace engine {
class AudioSystem;
class World;
}  // namespace engine

namespace game {

// How a sound plays: its file name, voice group, priority, level and bus.
struct SoundInfo {
    const char* name;
    int group;
    int priority;
    float volume;
    engine::AudioBus bus;
};

// The game's sound set: made by synthesis, never loaded, so there are no sound files to ship.
class SoundBank {
public:
    // Voice groups.
    enum Group { Knocks, Grinds, Hums, Shots, Impacts, Deaths, Pickups, Coins, Jingles, Taps, Garage, Music };

    static const SoundInfo& Info(GameSound sound);
    // One sound, synthesised (deterministic).
    static engine::AudioClip Make(GameSound sound);
    // The whole set, indexed by GameSound.
    static std::vector<engine::AudioClip> MakeAll();
    static void ConfigureGroups(engine::AudioSystem& audio);
    // Opens the world's sound device and, only if there is one, makes the set and plays from
    // it. Without a device: one log line, and every sound call stays a no-op.
    static bool Start(engine::World& world);
};

}  // namespace game
