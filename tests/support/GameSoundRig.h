#pragma once
#include <memory>
#include <vector>

#include "flow/GameSound.h"
#include "flow/SoundBank.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "support/ManualAudioOutput.h"

namespace testing_support {

// The game's sound on a hand-pulled device, with short stand-in clips (synthesising the real
// set takes a while): counts what the game plays, and renders it when asked.
struct GameSoundRig {
    engine::AudioSystem& audio;
    ManualAudioOutput* device = nullptr;

    explicit GameSoundRig(engine::World& world) : audio(world.System<engine::AudioSystem>()) {
        auto output = std::make_unique<ManualAudioOutput>();
        device = output.get();
        audio.UseOutput(std::move(output));
        audio.OpenDevice();
        std::vector<engine::AudioClip> clips(game::kGameSoundCount);
        for (auto& clip : clips) clip.samples.assign(2400, 8000);
        audio.SetClips(std::move(clips));
        game::SoundBank::ConfigureGroups(audio);
    }

    int Played(game::GameSound sound) const { return audio.PlayCount(static_cast<int>(sound)); }
    int Knocks() const {
        return Played(game::GameSound::Knock1) + Played(game::GameSound::Knock2) + Played(game::GameSound::Knock3) +
               Played(game::GameSound::Knock4);
    }
};

}  // namespace testing_support
