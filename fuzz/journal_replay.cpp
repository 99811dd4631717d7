// A match journal played back through the game, as --replay does: the header's saved keys,
// clocks, random state and screen build the scene, and each frame's input drives it. Any
// journal the reader accepts must play without a crash, a hang or a sanitizer report.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "JournalChecksums.h"
#include "app/CommandLine.h"
#include "app/ScratchFolder.h"
#include "app/journal/ReplayRunner.h"

namespace {

const std::filesystem::path& Folder() {
    static app::ScratchFolder folder;
    static std::string error;
    static const std::filesystem::path path = folder.Create("blockwreck-fuzz-replay", error);
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (Folder().empty()) std::abort();
    app::CommandLine commandLine;
    commandLine.mode = app::CommandLine::Mode::Replay;
    commandLine.headless = true;
    commandLine.replay = (Folder() / "input.bwj").string();
    std::vector<uint8_t> bytes(data, data + size);
    fuzz::FixJournalChecksums(bytes);
    std::ofstream(commandLine.replay, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    std::ostringstream out, err;
    const int code = app::RunReplay(commandLine, out, err);
    if (code < 0 || code > 2) std::abort();
    return 0;
}
