#include "platform/services/UtcTime.h"

#include <ctime>

namespace engine {
namespace {

std::string Format(std::chrono::system_clock::time_point time, const char* format) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[32];
    size_t length = std::strftime(text, sizeof text, format, &parts);
    return std::string(text, length);
}

}  // namespace

std::string UtcTime::Iso8601(std::chrono::system_clock::time_point time) {
    return Format(time, "%Y-%m-%dT%H:%M:%SZ");
}

std::string UtcTime::Compact(std::chrono::system_clock::time_point time) {
    return Format(time, "%Y%m%dT%H%M%SZ");
}

}  // namespace engine
