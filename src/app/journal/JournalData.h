#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/World.h"
#include "platform/input/InputEvent.h"

namespace app {

// What a match starts from: enough to build the same scene in a fresh world of another
// process and play it on exactly as it went.
struct JournalHeader {
    uint32_t version = 0;
    // The seed the game was started with (for people reading the journal; the random state
    // below is what counts).
    uint32_t seed = 0;
    std::string scene;
    int screenWidth = 0;
    int screenHeight = 0;
    // The drawing quality level: in a window it follows the machine's load, and how long
    // knocked-off details stay depends on it.
    int quality = 0;
    std::array<uint32_t, 4> random{};
    engine::World::Clock clock;
    // Every saved key as it was when the scene was built.
    std::vector<std::pair<std::string, int32_t>> keys;
    // The autopilot's own random state, when it was playing.
    std::optional<std::array<uint32_t, 4>> autopilot;
};

// One frame: its frame time and the input the scripts read; every kDigestEvery frames the
// match digest at its end; a new screen size or quality level when they changed.
struct JournalFrame {
    float frameTime = 0;
    std::optional<uint64_t> digest;
    std::optional<std::pair<int, int>> screen;
    std::optional<int> quality;
    std::vector<engine::InputEvent> events;
};

}  // namespace app
