#pragma once
#include <chrono>
#include <string>

namespace engine {

// UTC wall-clock stamps for file names and logs. Thread-safe (uses gmtime_r).
class UtcTime {
public:
    // Appends "2026-12-23T10:00:00Z"; allocates nothing when `out` has room for it.
    static void AppendIso8601(std::string& out, std::chrono::system_clock::time_point time);
    // "20261223T100000Z": sortable and safe in file names.
    static std::string Compact(std::chrono::system_clock::time_point time);
};

}  // namespace engine
