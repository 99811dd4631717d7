#pragma once
#include <string>

namespace engine {

// A read-only window into the running game for the page's own scripts (the web smoke test
// steers by it as a player steers by what the screen shows). The game sets one answer; the
// page asks between frames with `Module._blockwreck_probe()`, which returns the answer's
// text (read it with UTF8ToString). Asking changes nothing in the game. On the desktop
// nothing asks.
class PageProbe {
public:
    using Answer = void (*)(std::string& out);

    static void Set(Answer answer);
    // The answer's text now; empty with none set. Valid until the next call.
    static const char* Ask();
};

}  // namespace engine
