#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/MatchRecord.h"

namespace app {

// One match of a career, with the saved values as they stood when it was left.
struct CareerMatch {
    MatchResult result = MatchResult::None;
    EndReason endReason = EndReason::None;
    int level = 0;
    // "CollectCoin", the coins.
    int coins = 0;
    // "Coin", the garage's energy.
    int energy = 0;
    // Kinds of part fitted (saw, side armour, gun, wheel shields).
    int parts = 0;
    // The level fitted of each kind, in that order (0: none).
    std::array<int, 4> kindLevels{};
    // "BoughtHealth", the health steps bought.
    int health = 0;
    double seconds = 0;
    int stuckBots = 0;
    // Game seconds of play at which bots were first seen stuck (the first few).
    std::vector<double> stuckTimes;
};

struct CareerResult {
    uint32_t seed = 0;
    std::vector<CareerMatch> matches;
    // Empty for a career that played all its matches; else why it stopped.
    std::string error;
};

// A player's career from a fresh save in `dataDir`: the tutorial, then for each match a
// garage visit (Shopper) and the arena (Autopilot), headless at a fixed step. Deterministic
// for a seed.
class Career {
public:
    // Frames a scene may take before the career is cut off: a match with its results takes
    // about 8,400; a garage visit or the tutorial far fewer.
    static constexpr int64_t kMaxFramesPerScene = 18000;

    static CareerResult Play(uint32_t seed, int matches, const std::filesystem::path& dataDir);
};

}  // namespace app
