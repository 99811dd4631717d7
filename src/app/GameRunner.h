#pragma once
#include <iosfwd>

#include "app/CommandLine.h"

namespace app {

// Runs the game: a window where one can be opened, or a headless world at a fixed 1/60 s
// frame time for --frames frames, printing the engine log to `out` and a failure as one
// "blockwreck: ..." line to `err`. Returns the exit code: 2 for a bad request, 1 for a run
// that failed.
int RunGame(const CommandLine& commandLine, std::ostream& out, std::ostream& err);

// True when a window can be opened (an X or Wayland display is set).
bool DisplayAvailable();

}  // namespace app
