/*
 * Moves journal bytes between memory and disk without checking them, so that tests can store
 * damaged ones, and builds such bytes from a Journal through JournalCodec.
 */
#include "app/journal/JournalFiles.h"

#include <fstream>
#include <iterator>

namespace app_test {

// A file that cannot be opened gives an empty vector, just as an empty file does.
std::vector<uint8_t> JournalFiles::Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void JournalFiles::Write(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> JournalFiles::Encode(const app::Journal& journal) {
    std::vector<uint8_t> bytes;
    app::JournalCodec::AppendMagic(bytes);
    app::JournalCodec::AppendHeader(bytes, journal.header);
    for (const app::JournalFrame& frame : journal.frames) app::JournalCodec::AppendFrame(bytes, frame);
    if (journal.finished) app::JournalCodec::AppendEnd(bytes);
    return bytes;
}

}  // namespace app_test
