#include "app/PrefsCommand.h"

#include <ostream>

#include "app/LogPrinter.h"
#include "platform/services/DataFolder.h"
#include "platform/services/PrefsStore.h"

namespace app {

int RunPrefsCommand(const CommandLine& commandLine, std::ostream& out, std::ostream& err) {
    // The store says in the log what it found wrong (a damaged file moved aside, a file or
    // folder it cannot write); those lines are the command's report of it.
    LogPrinter printer(err, engine::LogLevel::Warning);
    engine::DataFolder folder(commandLine.dataDir);
    if (!folder.Readable()) return 1;
    engine::PrefsStore store(folder);
    // What is there is still shown when it cannot be saved; the exit code says it.
    const int readStatus = store.Persistent() ? 0 : 1;
    const auto& args = commandLine.prefsArgs;
    if (args[0] == "list") {
        for (const auto& [key, value] : store.Keys()) out << key << '=' << value << '\n';
        return readStatus;
    }
    if (args[0] == "get") {
        if (!store.HasKey(args[1])) {
            err << "blockwreck: no saved key '" << Printable(args[1]) << "'\n";
            return 1;
        }
        out << store.GetInt(args[1], 0) << '\n';
        return readStatus;
    }
    store.SetInt(args[1], *ParseInt32(args[2]));
    store.EndFrame();
    if (!store.Sync()) {
        err << "blockwreck: could not save '" << Printable(args[1]) << "'\n";
        return 1;
    }
    return 0;
}

}  // namespace app
