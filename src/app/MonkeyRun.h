#pragma once
#include <iosfwd>

namespace engine {
class World;
}

namespace app {

struct CommandLine;

// Lets the monkey play for --monkey seconds of game time from scene `start` of a world whose
// services and build list are set up, at a fixed 1/60 s step (paced to real time in a window),
// then prints what it reached and the peak memory; once an hour of game time it prints the
// memory in use, for a soak to follow. Returns 1, with a line on `err`, when the screen was
// stuck for a minute of game time.
int RunMonkey(const CommandLine& commandLine, engine::World& world, int start, bool windowed, std::ostream& out,
              std::ostream& err);

}  // namespace app
