#pragma once
#include <string>

namespace engine {

// An event as recorded: `type` is "Start", "Fail", "Complete" or "Custom"; `level` is set
// for level events, `name` for custom ones.
struct AnalyticsEvent {
    std::string type;
    int level = 0;
    std::string name;

    bool operator==(const AnalyticsEvent&) const = default;
};

}  // namespace engine
