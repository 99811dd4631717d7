#pragma once
#include <iosfwd>

namespace app {

struct CommandLine;

// `blockwreck lab`: plays --careers careers of --matches matches, each career from a fresh
// save in a process of its own (--jobs at a time), and writes lab.json and lab.html into
// --out. A career that crashes or is cut off is reported with its seed; the others go on.
// Returns 2 (one line on `err`) when the out folder cannot be written, else 0.
int RunLab(const CommandLine& commandLine, std::ostream& out, std::ostream& err);

}  // namespace app
