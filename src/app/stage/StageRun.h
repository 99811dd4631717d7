#pragma once
#include <iosfwd>

namespace engine {
class World;
}

namespace app {

struct CommandLine;

// --stage busiest: plays the arena's busiest moment (BusiestMoment) over and over for
// --seconds of real time, in a world whose systems, window and build list are set up and
// whose data folder is a scratch one. Each time the arena is loaded afresh and played held up to the
// moment, then the second after the strike runs in the real loop: real frame times, the UI,
// the swap, presented unpaced so a frame's cost shows as it is; the quality stays at
// --quality's level, or the governor adapts it ("auto"). Prints each moment, the frames per
// second (all of them and the worst moment's), the worst frame and where a frame's
// milliseconds went. Headless it runs the same moments at a fixed 1/60 s without drawing.
// With --screenshot it stages one moment at a fixed 1/60 s and writes a frame of it.
// Returns 1, with a line on `err`, when no moment could be staged.
int RunStage(const CommandLine& commandLine, engine::World& world, bool windowed, std::ostream& out,
             std::ostream& err);

}  // namespace app
