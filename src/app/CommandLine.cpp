/*
 * Turns an argument list into a CommandLine that holds either settled options or the first error
 * message. Parse() takes the mode from the first word, reads options from left to right until one
 * fails, then checks which of them may go together and fills in the defaults that depend on the
 * mode. ParseInt32() and Printable() serve it for numbers and for echoing user text. Parse() does
 * not touch the file system; CheckPaths() does that as a separate step.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>
#include <thread>
#include <algorithm>

#include "platform/render/QualityGovernor.h"

namespace app {

// The whole text must be the number, so "12x" is refused. Reading into 64 bits lets the range test
// catch values such as 2147483648, and from_chars itself reports those too big even for that.
std::optional<int32_t> ParseInt32(const std::string& text) {
    int64_t value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    // from_chars does not take a leading plus, so it is skipped here. A lone "+" leaves nothing to
    // read and is refused.
    if (begin != end && *begin == '+') ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end || begin == end) return std::nullopt;
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(value);
}

// The cut counts what is printed, so a name of control characters is no longer than others.
std::string Printable(std::string_view text, size_t maxLength) {
    std::string out;
    size_t i = 0;
    for (; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Five bytes hold the longest form, a backslash, x, two hex digits and the closing NUL.
        char escaped[5] = {static_cast<char>(c), 0};
        if (c < 0x20 || c == 0x7f) std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
        // An escape goes in whole or not at all: with maxLength 5, "ab", a newline and "cd" stop
        // after "ab", because the four characters of \x0a would make six.
        if (out.size() + std::strlen(escaped) > maxLength) break;
        out += escaped;
    }
    // The dots come on top of maxLength, so the result can be three characters longer than it.
    if (i < text.size()) out += "...";
    return out;
}

// Returns an empty string when nothing is wrong. A data folder that does not exist yet passes;
// something else standing under its name is refused.
std::string CheckPaths(const CommandLine& commandLine) {
    // The error_code overloads report failures here instead of throwing.
    std::error_code ec;
    if (!commandLine.dataDir.empty() && std::filesystem::exists(commandLine.dataDir, ec) &&
        !std::filesystem::is_directory(commandLine.dataDir, ec))
        return "--data-dir '" + Printable(commandLine.dataDir) + "' is not a folder";
    if (!commandLine.screenshot.empty()) {
        // A bare file name such as "shot.png" has an empty parent, meaning the current folder, and
        // needs no check.
        const std::filesystem::path folder = std::filesystem::path(commandLine.screenshot).parent_path();
        if (!folder.empty() && !std::filesystem::is_directory(folder, ec))
            return "--screenshot: the folder '" + Printable(folder.string()) + "' does not exist";
    }
    return {};
}

// Limits and defaults are plain text here, so they must be changed together with Parse(): it sets
// the 10 seconds of --stage, and the levels of --quality come from QualityGovernor::kLevels.
std::string CommandLine::Usage() {
    return "Usage: blockwreck [options]\n"
           "       blockwreck prefs list | get KEY | set KEY VALUE [--data-dir DIR]\n"
           "       blockwreck lab --careers N --matches M [--jobs J] [--seed S] [--out DIR]\n"
           "       blockwreck sounds --out DIR   write every sound and music loop as WAV files\n"
           "Options:\n"
           "  --headless            run without a window, at a fixed 1/60 s frame time\n"
           "  --frames N            stop after N frames\n"
           "  --seed S              seed of the random generator (default 0)\n"
           "  --data-dir DIR        saved data folder (default $XDG_DATA_HOME/blockwreck)\n"
           "  --scene NAME          start in this scene (default: build index 0)\n"
           "  --set KEY=VALUE       write a saved key (32-bit integer) before starting; repeatable\n"
           "  --screenshot FILE     render offscreen and write the last frame as PNG\n"
           "  --fullscreen          open the window full screen\n"
           "  --window WxH          window (and screenshot) size in pixels, e.g. 1920x1080 (default 540x960)\n"
           "  --verbose             print debug log lines too\n"
           "  --autoplay            the autopilot drives the player's car and presses the results' buttons\n"
           "  --matches N           play N arena matches in a row (headless; --autoplay alone plays 1)\n"
           "  --report FILE.json    write the match run's report as JSON\n"
           "  --monkey SECONDS      random touches, drags and swipes for SECONDS of game time\n"
           "  --pause-at S          with --autoplay: pause each match at game second S, hold it and resume\n"
           "  --replay FILE         play a match journal back (data folder's journal/), checking it repeats\n"
           "  --stage busiest       play the busiest arena moment over and over (a death handing back details\n"
           "                        while a critical hit strikes) in the real loop and print its frame rate;\n"
           "                        with --screenshot, stage it once at a fixed 1/60 s and write a frame of it\n"
           "  --seconds N           with --stage: seconds of real time it plays (default 10)\n"
           "  --quality L|auto      with --stage: draw at quality level L, 0 (full) to 7, or let the governor adapt\n"
           "  --split CLOCK         with --stage: time each drawing pass (waits after each, so costs a little)\n"
           "                        on a clock: wall, cpu (the processor time of all the game's threads) or\n"
           "                        thread (the drawing thread's own)\n"
           "  --help                show this text\n";
}

// The arguments come without the program's name. On failure the error is set and the other fields
// hold whatever was read up to then, so callers must look at error first.
CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLine cl;
    // Keeps the first message, so a later check cannot hide the original cause.
    auto fail = [&](std::string message) {
        if (cl.error.empty()) cl.error = std::move(message);
    };
    size_t i = 0;
    // The mode word counts only in first place: "--verbose prefs" ends as an unknown option. The
    // index then starts behind it.
    if (!args.empty() && args[0] == "prefs") {
        cl.mode = Mode::Prefs;
        i = 1;
    } else if (!args.empty() && args[0] == "lab") {
        cl.mode = Mode::Lab;
        i = 1;
    } else if (!args.empty() && args[0] == "sounds") {
        cl.mode = Mode::Sounds;
        i = 1;
    }
    for (; i < args.size() && cl.error.empty(); ++i) {
        // This reference stays on the option's name after value() moves the index, so messages can
        // still use it.
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like, so "--scene --headless" asks for a scene
        // named "--headless". On a missing value it has already recorded the error, and the null
        // return makes the branch do nothing.
        auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) {
                fail("missing value after " + Printable(a));
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--help" || a == "-h") {
            // Reading goes on after this, so a wrong option later in the line is still reported.
            // The checks at the end are skipped, as they test for other modes.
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
                    fail("--matches needs a number of matches from 1 to " + std::to_string(kMaxMatches) + ", got '" + Printable(*v) + "'");
                else cl.matches = *n;
            }
        } else if (cl.mode == Mode::Lab && (a == "--careers" || a == "--jobs")) {
            if (auto* v = value()) {
                // One branch serves both options: the name picks the limit here and the field to
                // fill below. Outside lab mode neither is known.
                const int most = a == "--careers" ? kMaxCareers : kMaxJobs;
                auto n = ParseInt32(*v);
                if (!n || *n < 1 || *n > most)
                    fail(a + " needs a number from 1 to " + std::to_string(most) + ", got '" + Printable(*v) + "'");
                else (a == "--careers" ? cl.labCareers : cl.labJobs) = *n;
            }
        } else if ((cl.mode == Mode::Lab || cl.mode == Mode::Sounds) && a == "--out") {
            if (auto* v = value()) {
                if (v->empty()) fail("--out needs a folder name");
                else cl.out = *v;
            }
        } else if (a == "--monkey") {
            if (auto* v = value()) {
                auto n = ParseInt32(*v);
                if (!n || *n < 1 || *n > kMaxMonkeySeconds)
                    fail("--monkey needs seconds of game time from 1 to " + std::to_string(kMaxMonkeySeconds) + ", got '" + Printable(*v) + "'");
                else cl.monkeySeconds = *n;
            }
        } else if (a == "--replay" && (cl.mode == Mode::Play || cl.mode == Mode::Replay)) {
            if (auto* v = value()) {
                if (v->empty()) fail("--replay needs a journal file");
                cl.replay = *v;
                // Leaving Play mode here swaps the Play checks at the end for the replay ones.
                // Accepting Replay mode as well lets the option be repeated, and the last file
                // wins.
                cl.mode = Mode::Replay;
            }
        } else if (a == "--report") {
            if (auto* v = value()) {
                if (v->empty()) fail("--report needs a file name");
                else cl.report = *v;
            }
        } else if (a == "--pause-at") {
            if (auto* v = value()) {
                auto n = ParseInt32(*v);
                // Zero is a valid second, so the later checks take a negative pauseAt as not
                // given.
                if (!n || *n < 0) fail("--pause-at needs a whole number of seconds >= 0, got '" + Printable(*v) + "'");
                else cl.pauseAt = *n;
            }
        } else if (a == "--stage") {
            if (auto* v = value()) {
                if (*v != "busiest") fail("--stage knows one moment, busiest; got '" + Printable(*v) + "'");
                else cl.stage = *v;
            }
        } else if (a == "--seconds") {
            if (auto* v = value()) {
                auto n = ParseInt32(*v);
                // Zero is refused because a stageSeconds of 0 stands for not given and is replaced
                // by the default later.
                if (!n || *n < 1 || *n > kMaxStageSeconds)
                    fail("--seconds needs seconds from 1 to " + std::to_string(kMaxStageSeconds) + ", got '" + Printable(*v) + "'");
                else cl.stageSeconds = *n;
            }
        } else if (a == "--quality") {
            if (auto* v = value()) {
                constexpr int kLevels = engine::QualityGovernor::kLevels;
                auto n = ParseInt32(*v);
                // The word is tested before the number, as ParseInt32() has no value for it. -1
                // lies outside the levels and so can stand for the governor.
                if (*v == "auto") cl.quality = -1;
                else if (!n || *n < 0 || *n >= kLevels)
                    fail("--quality needs a level from 0 to " + std::to_string(kLevels - 1) + " or auto, got '" + Printable(*v) + "'");
                else cl.quality = *n;
            }
        } else if (a == "--split") {
            if (auto* v = value()) {
                if (*v != "wall" && *v != "cpu" && *v != "thread")
                    fail("--split needs wall, cpu or thread, got '" + Printable(*v) + "'");
                cl.splitPasses = true;
                cl.splitClock = *v;
            }
        } else if (a == "--frames") {
            if (auto* v = value()) {
                auto n = ParseInt32(*v);
                // Zero frames is a real request, so a negative count means no limit was given.
                if (!n || *n < 0) fail("--frames needs a whole number of frames >= 0, got '" + Printable(*v) + "'");
                else cl.frames = *n;
            }
        } else if (a == "--seed") {
            if (auto* v = value()) {
                // A seed uses the full unsigned 32-bit range, so 3000000000 is valid here though
                // ParseInt32() would refuse it. 64 bits hold it, and the range test catches
                // negative and larger values.
                int64_t s = -1;
                auto [ptr, ec] = std::from_chars(v->data(), v->data() + v->size(), s);
                if (ec != std::errc() || ptr != v->data() + v->size() || s < 0 || s > 0xFFFFFFFFll)
                    fail("--seed needs a number from 0 to 4294967295, got '" + Printable(*v) + "'");
                else cl.seed = static_cast<uint32_t>(s);
            }
        } else if (a == "--window") {
            if (auto* v = value()) {
                // Splits at the first x: "1920x1080" gives 1920 and 1080, while "1920x1080x2"
                // leaves "1080x2", which is no number. With no x both sides stay empty and
                // substr() is not called.
                const size_t x = v->find('x');
                const auto w = x == std::string::npos ? std::nullopt : ParseInt32(v->substr(0, x));
                const auto h = x == std::string::npos ? std::nullopt : ParseInt32(v->substr(x + 1));
                if (!w || !h || *w < 1 || *h < 1 || *w > kMaxWindowSide || *h > kMaxWindowSide) {
                    fail("--window needs WIDTHxHEIGHT in pixels, each from 1 to " + std::to_string(kMaxWindowSide) +
                         ", got '" + Printable(*v) + "'");
                } else {
                    cl.windowWidth = *w;
                    cl.windowHeight = *h;
                }
            }
        } else if (a == "--data-dir") {
            // An empty folder name would silently fall back to the player's real save folder.
            if (auto* v = value()) {
                if (v->empty()) fail("--data-dir needs a folder name");
                else cl.dataDir = *v;
            }
        } else if (a == "--scene") {
            if (auto* v = value()) {
                if (v->empty()) fail("--scene needs a scene name");
                else cl.scene = *v;
            }
        } else if (a == "--screenshot") {
            if (auto* v = value()) {
                if (v->empty()) fail("--screenshot needs a file name");
                else cl.screenshot = *v;
            }
        } else if (a == "--set") {
            if (auto* v = value()) {
                // The first equals sign ends the key, so "a=b=3" has the value "b=3" and is
                // refused. An empty key is refused too. Pairs are kept in the order given,
                // repeated keys included.
                auto eq = v->find('=');
                if (eq == std::string::npos || eq == 0) {
                    fail("--set needs KEY=VALUE, got '" + Printable(*v) + "'");
                } else {
                    auto n = ParseInt32(v->substr(eq + 1));
                    if (!n) fail("--set " + Printable(v->substr(0, eq)) + ": '" + Printable(v->substr(eq + 1)) + "' is not a 32-bit integer");
                    else cl.sets.emplace_back(v->substr(0, eq), *n);
                }
            }
        } else if (cl.mode == Mode::Prefs && !a.starts_with("--")) {
            // Only a double dash marks an option here, so a negative value as in "prefs set KEY
            // -5" gets through. Options may stand between the words.
            cl.prefsArgs.push_back(a);
        } else {
            fail("unknown option '" + Printable(a) + "' (see --help)");
        }
    }
    // These checks wait until the whole line is read, so the order of the options does not matter.
    // They form one chain, and the first conflict found is the one reported.
    if (cl.error.empty() && cl.mode == Mode::Play) {
        // Comes before the checks so that --autoplay alone counts as a match run: it then allows
        // --report and rules out --screenshot.
        if (cl.autoplay && cl.matches == 0) cl.matches = 1;
        if (!cl.report.empty() && cl.matches == 0) fail("--report needs a match run (--autoplay or --matches N)");
        else if (cl.pauseAt >= 0 && !cl.autoplay) fail("--pause-at needs --autoplay");
        else if (cl.matches > 0 && !cl.screenshot.empty()) fail("--screenshot cannot be combined with a match run");
        else if (cl.monkeySeconds > 0 && (cl.matches > 0 || !cl.screenshot.empty() || cl.frames >= 0))
            fail("--monkey plays on its own: no --autoplay, --matches, --screenshot or --frames");
        else if (cl.stage.empty() && (cl.stageSeconds > 0 || cl.quality != 0 || cl.splitPasses))
            fail("--seconds, --quality and --split go with --stage");
        else if (!cl.stage.empty() && (cl.matches > 0 || cl.monkeySeconds > 0 || cl.frames >= 0 ||
                                       !cl.scene.empty() || !cl.dataDir.empty()))
            fail("--stage plays on its own, in a scratch folder: no --autoplay, --matches, --monkey, --frames, "
                 "--scene or --data-dir");
        if (!cl.stage.empty() && cl.stageSeconds == 0) cl.stageSeconds = 10;
    }
    if (cl.error.empty() && cl.mode == Mode::Replay) {
        // The step that turns --autoplay into one match runs in Play mode only, so autoplay has to
        // be tested next to matches here.
        if (cl.matches > 0 || cl.autoplay || cl.monkeySeconds > 0 || !cl.screenshot.empty() || cl.frames >= 0 ||
            !cl.scene.empty() || !cl.sets.empty() || cl.pauseAt >= 0 || !cl.dataDir.empty())
            fail("--replay plays its journal as it stands: only --headless, --report and --verbose go with it");
    }
    if (cl.error.empty() && cl.mode == Mode::Lab) {
        // Both counts are 0 until given. A career has its own limit, checked after the general one
        // that --matches applied while being read.
        if (cl.labCareers == 0 || cl.matches == 0) fail("lab needs --careers N and --matches M");
        else if (cl.matches > kMaxCareerMatches)
            fail("lab plays at most " + std::to_string(kMaxCareerMatches) + " matches a career");
        if (cl.out.empty()) cl.out = "lab";
        // hardware_concurrency() may return 0 when the number is unknown, and at least one job is
        // needed.
        if (cl.labJobs == 0) cl.labJobs = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    }
    // Unlike lab, this mode has no default folder.
    if (cl.error.empty() && cl.mode == Mode::Sounds && cl.out.empty()) fail("sounds needs --out DIR");
    if (cl.error.empty() && cl.mode == Mode::Prefs) {
        const auto& p = cl.prefsArgs;
        // The word count is settled first, so the branches below can index p[1] and p[2]. "list"
        // has one word, which is why it is ruled out before p[1] is read.
        bool ok = (p.size() == 1 && p[0] == "list") || (p.size() == 2 && p[0] == "get") ||
                  (p.size() == 3 && p[0] == "set");
        if (!ok) fail("prefs needs: list | get KEY | set KEY VALUE");
        else if (p[0] != "list" && p[1].empty()) fail("prefs " + p[0] + " needs a key name, got ''");
        else if (p[0] == "set" && !ParseInt32(p[2])) fail("prefs set " + Printable(p[1]) + ": '" + Printable(p[2]) + "' is not a 32-bit integer");
    }
    return cl;
}

}  // namespace app
