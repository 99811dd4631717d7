#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include "app/journal/JournalCodec.h"

namespace app_test {

// Journals as files, for tests that make damaged or edited ones.
struct JournalFiles {
    static std::vector<uint8_t> Read(const std::filesystem::path& file);
    static void Write(const std::filesystem::path& file, const std::vector<uint8_t>& bytes);
    // The journal's bytes as the recorder writes them (an end mark when it is finished).
    static std::vector<uint8_t> Encode(const app::Journal& journal);
};

}  // namespace app_test
