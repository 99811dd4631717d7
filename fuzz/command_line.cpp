// The command line (also the web page's ?args=): arguments split at NUL bytes. A refusal is
// one printable line of readable length; an accepted `prefs` command runs against a scratch
// folder of this process, never a folder the input names.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/PrefsCommand.h"
#include "app/ScratchFolder.h"
#include "platform/services/PrefsStore.h"

namespace {

const std::string& Folder() {
    static app::ScratchFolder folder;
    static std::string error;
    static const std::string path = folder.Create("blockwreck-fuzz-cli", error).string();
    return path;
}

void CheckMessage(const std::string& message) {
    // The longest echoed value is cut to 80 characters; the longest message around it is
    // well under 400.
    if (message.size() > 600) std::abort();
    for (unsigned char c : message) {
        if (c < 0x20 || c == 0x7f) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) args.emplace_back();
        else args.back() += static_cast<char>(data[i]);
    }
    app::CommandLine commandLine = app::CommandLine::Parse(args);
    if (commandLine.error.empty() && commandLine.mode != app::CommandLine::Mode::Replay) {
        commandLine.dataDir = Folder();
        commandLine.screenshot.clear();
        commandLine.error = app::CheckPaths(commandLine);
    }
    if (!commandLine.error.empty()) {
        CheckMessage(commandLine.error);
        return 0;
    }
    if (commandLine.mode == app::CommandLine::Mode::Prefs) {
        std::ostringstream out, err;
        const int code = app::RunPrefsCommand(commandLine, out, err);
        if (code != 0 && code != 1) std::abort();
        std::istringstream lines(err.str());
        for (std::string line; std::getline(lines, line);) CheckMessage(line);
    }
    // The --set keys go into the store as the game writes them.
    engine::PrefsStore memory;
    for (const auto& [key, value] : commandLine.sets) {
        memory.SetInt(key, value);
        if (memory.GetInt(key) != value) std::abort();
    }
    return 0;
}
