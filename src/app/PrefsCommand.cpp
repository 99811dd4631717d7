#include "app/PrefsCommand.h"

#include <ostream>

#include "platform/services/DataFolder.h"
#include "platform/services/PrefsStore.h"

namespace app {

int RunPrefsCommand(const CommandLine& commandLine, std::ostream& out, std::ostream& err) {
    engine::DataFolder folder(commandLine.dataDir);
    if (!folder.Usable()) {
        err << "error: the data folder '" << folder.Path().string() << "' cannot be used\n";
        return 1;
    }
    engine::PrefsStore store(folder);
    const auto& args = commandLine.prefsArgs;
    if (args[0] == "list") {
        for (const auto& [key, value] : store.Keys()) out << key << '=' << value << '\n';
        return 0;
    }
    if (args[0] == "get") {
        if (!store.HasKey(args[1])) {
            err << "error: no saved key '" << args[1] << "'\n";
            return 1;
        }
        out << store.GetInt(args[1], 0) << '\n';
        return 0;
    }
    store.SetInt(args[1], *ParseInt32(args[2]));
    store.EndFrame();
    if (!store.Sync()) {
        err << "error: could not save '" << args[1] << "'\n";
        return 1;
    }
    return 0;
}

}  // namespace app
