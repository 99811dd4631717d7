#pragma once
#include <iosfwd>

#include "app/CommandLine.h"

namespace app {

// blockwreck sounds --out DIR: writes every sound and both music loops as WAV files named
// after their event, creating DIR if needed. Exit code 0, or 2 with one error line when DIR
// cannot be used or a file cannot be written.
int RunSoundsCommand(const CommandLine& commandLine, std::ostream& out, std::ostream& err);

}  // namespace app
