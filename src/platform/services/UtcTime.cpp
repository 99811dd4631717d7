/*
 * Turns a system clock time into UTC text at whole-second precision, with both stamp styles
 * sharing one formatter.
 */
#include "platform/services/UtcTime.h"

#include <ctime>

namespace engine {
namespace {

void Format(std::string& out, std::chrono::system_clock::time_point time, const char* format) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    // The longer stamp takes 20 characters plus the terminator; strftime returns 0 when the text
    // does not fit, and then nothing is appended.
    char text[32];
    size_t length = std::strftime(text, sizeof text, format, &parts);
    out.append(text, length);
}

}  // namespace

void UtcTime::AppendIso8601(std::string& out, std::chrono::system_clock::time_point time) {
    Format(out, time, "%Y-%m-%dT%H:%M:%SZ");
}

std::string UtcTime::Compact(std::chrono::system_clock::time_point time) {
    std::string stamp;
    Format(stamp, time, "%Y%m%dT%H%M%SZ");
    return stamp;
}

}  // namespace engine
