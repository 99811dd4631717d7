#pragma once
#include <filesystem>
#include <string>

#include "platform/audio/AudioClip.h"

namespace engine {

// Writes a clip as a 16-bit mono PCM WAV file, for listening to what the game makes.
class WavWriter {
public:
    // False with `error` set when the file cannot be written whole.
    static bool Write(const std::filesystem::path& path, const AudioClip& clip, std::string& error);
};

}  // namespace engine
