#pragma once
#include <iosfwd>

#include "app/CommandLine.h"

namespace app {

// `blockwreck --replay FILE`: plays a journal back, headless at full speed or in a window at
// its own pace, in a world that keeps its data in memory (a replay saves no key and sends no
// analytics event). Prints the match's summary and writes --report as a match run does.
// Exit codes: 0 played to the journal's end with every digest equal; 1 it diverged (the
// first differing digest and its frame are printed) or the report failed; 2 the journal
// cannot be played (unreadable, damaged, another format, an unknown scene).
int RunReplay(const CommandLine& commandLine, std::ostream& out, std::ostream& err);

}  // namespace app
