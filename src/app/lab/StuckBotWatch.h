#pragma once
#include <array>
#include <cstddef>
#include <vector>

#include "platform/core/Math.h"

namespace app {

// Flags a stuck bot: a living bot whose position moved less than one car length in the last
// kWindowSeconds of play. Fed once per frame with each bot's flat position (x, z) while the
// match is played; a bot is flagged once per stuck spell and can be flagged again once it
// has moved on. A bot in touch with another living car is in a fight, held or holding, and not
// stuck: its five seconds start afresh once it is clear. Allocation-free after Reset.
class StuckBotWatch {
public:
    static constexpr double kWindowSeconds = 5;

    struct Flag {
        size_t bot;
        double time;
    };

    void Reset(size_t bots, float carLength);
    // `time`: game seconds of play. A dead bot is never stuck and starts its window afresh, as
    // does one `inContact` with another car.
    void See(size_t bot, engine::Vector2 position, bool alive, double time, bool inContact = false);

    // The first flags (a bounded list); count() has them all.
    const std::vector<Flag>& flags() const { return flags_; }
    int count() const { return count_; }

private:
    // One sample a second is enough to tell a car length in five seconds.
    static constexpr size_t kSamples = 6;
    struct Track {
        std::array<engine::Vector2, kSamples> at{};
        std::array<double, kSamples> time{};
        size_t count = 0;
        size_t next = 0;
        bool flagged = false;
    };

    float carLength_ = 1;
    std::vector<Track> tracks_;
    std::vector<Flag> flags_;
    int count_ = 0;
};

}  // namespace app
