// The resume at start: an unfinished match's journal in the data folder, as a kill or a power
// cut leaves it (a cut tail is accepted), is found and played on by the autopilot's start,
// which presses "Resume match". Whatever the journal holds, the start must not crash, hang or
// report a sanitizer fault, and a journal it cannot play on is moved aside.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "JournalChecksums.h"
#include "app/CommandLine.h"
#include "app/GameRunner.h"
#include "app/ScratchFolder.h"
#include "app/journal/JournalCodec.h"
#include "app/journal/JournalFolder.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
    static app::ScratchFolder folder;
    static std::string error;
    static const fs::path path = folder.Create("blockwreck-fuzz-resume", error);
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path& folder = Folder();
    if (folder.empty()) std::abort();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) fs::remove_all(entry.path(), ec);
    const app::JournalFolder journals(folder);
    if (!journals.Make()) std::abort();
    std::vector<uint8_t> bytes(data, data + size);
    fuzz::FixJournalChecksums(bytes);
    std::ofstream(journals.Current(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The match is resumed when the start is in its scene.
    std::string error;
    const auto journal = app::JournalCodec::Parse(bytes, error, true);
    const std::string scene = journal ? journal->header.scene : "Arena";
    const app::CommandLine commandLine = app::CommandLine::Parse(
        {"--headless", "--autoplay", "--frames", "90", "--scene", scene, "--data-dir", folder.string()});
    if (!commandLine.error.empty()) return 0;
    std::ostringstream out, err;
    const int code = app::RunGame(commandLine, out, err);
    if (code < 0 || code > 2) std::abort();
    return 0;
}
