#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/CarRecord.h"
#include "app/SimStats.h"
#include "platform/services/AnalyticsEvent.h"

namespace app {

// A saved key and its value; empty when the key is missing from the store.
using SavedValue = std::pair<std::string_view, std::optional<int>>;

enum class MatchResult { None, Won, Lost };
enum class EndReason { None, Time, SixDead, PlayerDead, Left };

// One arena match, from the arena's first frame until the arena was left or reloaded.
struct MatchRecord {
    MatchResult result = MatchResult::None;
    EndReason endReason = EndReason::None;
    // Game seconds from Play (or the first frame, when Play never came) to the end.
    double seconds = 0;
    int64_t frames = 0;
    // In the order of the game manager's PlayerS at the first frame.
    std::vector<CarRecord> cars;
    // Names in the order of PlayerS when the record closed.
    std::vector<std::string> standings;
    std::vector<SavedValue> prefsBefore;
    std::vector<SavedValue> prefsAfter;
    std::vector<engine::AnalyticsEvent> analytics;
    SimStats sim;
    // Vibrations played during the match (headless runs record them).
    int haptics = 0;
    // The match was rebuilt from its journal after the game had been stopped mid-match.
    bool resumed = false;

    bool ended() const { return result != MatchResult::None; }
    const CarRecord* Player() const {
        for (const CarRecord& car : cars) {
            if (car.mainPlayer) return &car;
        }
        return nullptr;
    }
    std::optional<int> Before(std::string_view key) const { return Find(prefsBefore, key); }
    std::optional<int> After(std::string_view key) const { return Find(prefsAfter, key); }

private:
    static std::optional<int> Find(const std::vector<SavedValue>& values, std::string_view key) {
        for (const auto& [k, v] : values) {
            if (k == key) return v;
        }
        return std::nullopt;
    }
};

std::string_view ToString(MatchResult result);
std::string_view ToString(EndReason reason);

}  // namespace app
