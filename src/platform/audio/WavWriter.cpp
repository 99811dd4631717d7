/*
 * Saves a clip by writing a fixed 44-byte header and then the samples, with both helpers putting
 * the lowest byte first; stream errors gather in the stream and are checked once at the end.
 */
#include "platform/audio/WavWriter.h"

#include <cstdint>
#include <fstream>

namespace engine {
namespace {

void Put32(std::ofstream& out, uint32_t v) {
    const char bytes[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
    out.write(bytes, 4);
}

void Put16(std::ofstream& out, uint16_t v) {
    const char bytes[2] = {static_cast<char>(v), static_cast<char>(v >> 8)};
    out.write(bytes, 2);
}

}  // namespace

bool WavWriter::Write(const std::filesystem::path& path, const AudioClip& clip, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot create '" + path.string() + "'";
        return false;
    }
    const uint32_t dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
    const uint32_t rate = static_cast<uint32_t>(clip.sampleRate);
    out.write("RIFF", 4);
    // This size counts what follows the field: 36 more header bytes plus the samples, so 100
    // samples give 36 + 200 = 236.
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, rate);
    // Bytes per second at two bytes a sample: 22050 Hz gives 44100.
    Put32(out, rate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    // Little-endian, sample by sample, whatever the machine.
    for (int16_t s : clip.samples) Put16(out, static_cast<uint16_t>(s));
    // Pushes buffered bytes out first, so that a late write failure shows in the state tested
    // next.
    out.flush();
    if (!out) {
        error = "could not write '" + path.string() + "' whole";
        return false;
    }
    return true;
}

}  // namespace engine
