#include "platform/services/Analytics.h"

namespace engine {
namespace {

AnalyticsRecorder* current = nullptr;

}  // namespace

void Analytics::SetCurrent(AnalyticsRecorder* recorder) { current = recorder; }

AnalyticsRecorder& Analytics::Current() {
    if (current != nullptr) return *current;
    // Made on first need only: a world's first event would otherwise build it mid-match.
    static AnalyticsRecorder fallback;
    return fallback;
}

void Analytics::LevelEvent(LevelEventType type, int level) { Current().LevelEvent(type, level); }

void Analytics::CustomEvent(std::string_view name, std::initializer_list<AnalyticsRecorder::Property> properties) {
    Current().CustomEvent(name, properties);
}

}  // namespace engine
