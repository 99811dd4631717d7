#pragma once
#include <iosfwd>

#include "app/CommandLine.h"

namespace app {

// `blockwreck prefs list | get KEY | set KEY VALUE`: reads and writes the saved keys in the
// data folder. Returns the process exit code.
int RunPrefsCommand(const CommandLine& commandLine, std::ostream& out, std::ostream& err);

}  // namespace app
