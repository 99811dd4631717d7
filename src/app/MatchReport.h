#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/MatchRecord.h"

namespace app {

// The JSON report of a match run:
//   {"seed": S, "matches": [{"result", "endReason", "seconds", "frames", "cars", "standings",
//    "prefsBefore", "prefsAfter", "analytics", "sim"}, ...]}
// Saved keys missing from the store are written as null.
class MatchReport {
public:
    static std::string ToJson(uint32_t seed, const std::vector<MatchRecord>& matches);

private:
    static void AppendMatch(std::string& out, const MatchRecord& match);
    static void AppendCar(std::string& out, const CarRecord& car);
    static void AppendSaved(std::string& out, const std::vector<SavedValue>& values);
    static void AppendEvent(std::string& out, const engine::AnalyticsEvent& event);
    static void AppendSim(std::string& out, const SimStats& sim);
};

}  // namespace app
