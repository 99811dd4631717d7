#pragma once
#include <cstdint>

#include "platform/audio/AudioClip.h"
#include "platform/audio/PlayParams.h"

namespace engine {

// One control call on its way from the game's thread to the audio thread.
struct MixerCommand {
    enum class Type : uint8_t { Play, Stop, Update, BusVolume, BusPaused, GroupLimit, StopAll };
    Type type = Type::Play;
    uint32_t voice = 0;
    const AudioClip* clip = nullptr;
    PlayParams params;
    // Stop: fade frames. BusVolume: the volume. GroupLimit: the group (index) and voices (value).
    float value = 0;
    int index = 0;
};

}  // namespace engine
