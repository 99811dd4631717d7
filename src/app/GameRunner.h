#pragma once
#include <iosfwd>

#include "app/CommandLine.h"

namespace app {

// Runs the game: a window where one can be opened, or a headless world at a fixed 1/60 s
// frame time for --frames frames, printing the engine log. Returns the exit code.
int RunGame(const CommandLine& commandLine, std::ostream& out);

}  // namespace app
