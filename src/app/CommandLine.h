#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace app {

// What the command line asked for. Parse() never exits; the caller prints `error` as one
// line on stderr and returns exit code 2 when it is set.
struct CommandLine {
    enum class Mode { Play, Help, Prefs, Lab, Sounds, Replay };
    static constexpr int kMaxMatches = 10000;
    Mode mode = Mode::Play;

    bool headless = false;
    int frames = -1;
    uint32_t seed = 0;
    std::string dataDir;
    std::string scene;
    std::vector<std::pair<std::string, int32_t>> sets;
    std::string screenshot;
    bool fullscreen = false;
    // --window WxH: the window's (and the offscreen screenshot's) size in pixels; 0: the default.
    static constexpr int kMaxWindowSide = 8192;
    int windowWidth = 0;
    int windowHeight = 0;
    bool verbose = false;
    // The autopilot plays the player's car and presses the results' buttons.
    bool autoplay = false;
    // Arena matches to play in a row (0: not a match run). --autoplay alone plays one.
    int matches = 0;
    // Where a match run writes its JSON report; empty: no report.
    std::string report;
    // --replay FILE: the journal to play back.
    std::string replay;
    // Seconds of game time the monkey plays (0: no monkey).
    int monkeySeconds = 0;
    static constexpr int kMaxMonkeySeconds = 100 * 3600;

    // lab --careers N --matches M [--jobs J] [--seed S] [--out DIR]
    static constexpr int kMaxCareers = 10000;
    static constexpr int kMaxCareerMatches = 1000;
    static constexpr int kMaxJobs = 256;
    int labCareers = 0;
    int labJobs = 0;
    // With the autopilot: each match is paused at this many seconds of game time, held a
    // few frames and resumed (negative: never).
    double pauseAt = -1;

    // --stage NAME plays a staged moment in the real loop and prints its frame rate: "busiest"
    // is the only one. --seconds is how long, --quality the level it is drawn at (-1: the
    // governor adapts it, "auto"), --split times each drawing pass on a clock: "wall", "cpu"
    // (the processor time of all the game's threads) or "thread" (the drawing thread's own).
    std::string stage;
    static constexpr int kMaxStageSeconds = 3600;
    int stageSeconds = 0;
    int quality = 0;
    bool splitPasses = false;
    std::string splitClock = "wall";

    // prefs list | get KEY | set KEY VALUE
    std::vector<std::string> prefsArgs;

    // --out DIR of lab (default "lab") and sounds: where they write their files.
    std::string out;

    std::string error;

    static CommandLine Parse(const std::vector<std::string>& args);
    static std::string Usage();
};

// Parses a whole decimal 32-bit integer; nothing on any other text or overflow.
std::optional<int32_t> ParseInt32(const std::string& text);

// `text` fit to be echoed in a one-line message: control characters escaped as \xNN and cut
// off with "..." where the printed text would pass `maxLength` characters.
std::string Printable(std::string_view text, size_t maxLength = 80);

// The checks that need the file system: an error message when --data-dir names something
// that is not a folder or --screenshot a file in a folder that does not exist; else empty.
std::string CheckPaths(const CommandLine& commandLine);

}  // namespace app
