#include "app/CommandLine.h"

#include <charconv>
#include <limits>

namespace app {

std::optional<int32_t> ParseInt32(const std::string& text) {
    int64_t value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+') ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end || begin == end) return std::nullopt;
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(value);
}

std::string CommandLine::Usage() {
    return "Usage: blockwreck [options]\n"
           "       blockwreck prefs list | get KEY | set KEY VALUE [--data-dir DIR]\n"
           "Options:\n"
           "  --headless            run without a window, at a fixed 1/60 s frame time\n"
           "  --frames N            stop after N frames\n"
           "  --seed S              seed of the random generator (default 0)\n"
           "  --data-dir DIR        saved data folder (default $XDG_DATA_HOME/blockwreck)\n"
           "  --scene NAME          start in this scene (default: build index 0)\n"
           "  --set KEY=VALUE       write a saved key (32-bit integer) before starting; repeatable\n"
           "  --screenshot FILE     render offscreen and write the last frame as PNG\n"
           "  --fullscreen          open the window full screen\n"
           "  --verbose             print debug log lines too\n"
           "  --autoplay            the autopilot drives the player's car and presses the results' buttons\n"
           "  --matches N           play N arena matches in a row (headless; --autoplay alone plays 1)\n"
           "  --report FILE.json    write the match run's report as JSON\n"
           "  --help                show this text\n";
}

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLine cl;
    auto fail = [&](std::string message) {
        if (cl.error.empty()) cl.error = std::move(message);
    };
    size_t i = 0;
    if (!args.empty() && args[0] == "prefs") {
        cl.mode = Mode::Prefs;
        i = 1;
    }
    for (; i < args.size() && cl.error.empty(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) {
                fail("missing value after " + a);
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--help" || a == "-h") {
            cl.mode = Mode::Help;
        } else if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--fullscreen") {
            cl.fullscreen = true;
        } else if (a == "--verbose") {
            cl.verbose = true;
        } else if (a == "--autoplay") {
            cl.autoplay = true;
        } else if (a == "--matches") {
            if (auto* v = value()) {
                auto n = ParseInt32(*v);
                if (!n || *n < 1 || *n > kMaxMatches)
                    fail("--matches needs a number of matches from 1 to " + std::to_string(kMaxMatches) + ", got '" + *v + "'");
                else cl.matches = *n;
            }
        } else if (a == "--report") {
            if (auto* v = value()) {
                if (v->empty()) fail("--report needs a file name");
                else cl.report = *v;
            }
        } else if (a == "--frames") {
            if (auto* v = value()) {
                auto n = ParseInt32(*v);
                if (!n || *n < 0) fail("--frames needs a whole number of frames >= 0, got '" + *v + "'");
                else cl.frames = *n;
            }
        } else if (a == "--seed") {
            if (auto* v = value()) {
                int64_t s = -1;
                auto [ptr, ec] = std::from_chars(v->data(), v->data() + v->size(), s);
                if (ec != std::errc() || ptr != v->data() + v->size() || s < 0 || s > 0xFFFFFFFFll)
                    fail("--seed needs a number from 0 to 4294967295, got '" + *v + "'");
                else cl.seed = static_cast<uint32_t>(s);
            }
        } else if (a == "--data-dir") {
            if (auto* v = value()) cl.dataDir = *v;
        } else if (a == "--scene") {
            if (auto* v = value()) cl.scene = *v;
        } else if (a == "--screenshot") {
            if (auto* v = value()) cl.screenshot = *v;
        } else if (a == "--set") {
            if (auto* v = value()) {
                auto eq = v->find('=');
                if (eq == std::string::npos || eq == 0) {
                    fail("--set needs KEY=VALUE, got '" + *v + "'");
                } else {
                    auto n = ParseInt32(v->substr(eq + 1));
                    if (!n) fail("--set " + v->substr(0, eq) + ": '" + v->substr(eq + 1) + "' is not a 32-bit integer");
                    else cl.sets.emplace_back(v->substr(0, eq), *n);
                }
            }
        } else if (cl.mode == Mode::Prefs && !a.starts_with("--")) {
            cl.prefsArgs.push_back(a);
        } else {
            fail("unknown option '" + a + "' (see --help)");
        }
    }
    if (cl.error.empty() && cl.mode == Mode::Play) {
        if (cl.autoplay && cl.matches == 0) cl.matches = 1;
        if (!cl.report.empty() && cl.matches == 0) fail("--report needs a match run (--autoplay or --matches N)");
        else if (cl.matches > 0 && !cl.screenshot.empty()) fail("--screenshot cannot be combined with a match run");
    }
    if (cl.error.empty() && cl.mode == Mode::Prefs) {
        const auto& p = cl.prefsArgs;
        bool ok = (p.size() == 1 && p[0] == "list") || (p.size() == 2 && p[0] == "get") ||
                  (p.size() == 3 && p[0] == "set");
        if (!ok) fail("prefs needs: list | get KEY | set KEY VALUE");
        else if (p[0] != "list" && p[1].empty()) fail("prefs " + p[0] + " needs a key name, got ''");
        else if (p[0] == "set" && !ParseInt32(p[2])) fail("prefs set " + p[1] + ": '" + p[2] + "' is not a 32-bit integer");
    }
    return cl;
}

}  // namespace app
