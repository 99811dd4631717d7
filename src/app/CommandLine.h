#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

// What the command line asked for. Parse() never exits; the caller prints `error` and
// returns exit code 2 when it is set.
struct CommandLine {
    enum class Mode { Play, Help, Prefs, Sounds };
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
    bool verbose = false;
    // The autopilot plays the player's car and presses the results' buttons.
    bool autoplay = false;
    // Arena matches to play in a row (0: not a match run). --autoplay alone plays one.
    int matches = 0;
    // Where a match run writes its JSON report; empty: no report.
    std::string report;

    // prefs list | get KEY | set KEY VALUE
    std::vector<std::string> prefsArgs;

    // sounds --out DIR: where the sound set is written as WAV files.
    std::string soundsOut;

    std::string error;

    static CommandLine Parse(const std::vector<std::string>& args);
    static std::string Usage();
};

// Parses a whole decimal 32-bit integer; nothing on any other text or overflow.
std::optional<int32_t> ParseInt32(const std::string& text);

}  // namespace app
