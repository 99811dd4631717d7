#include "platform/services/Analytics.h"

#include "platform/core/WorldLocal.h"

namespace engine {
namespace {

WorldLocal<AnalyticsRecorder*> current;

}  // namespace

void Analytics::SetCurrent(AnalyticsRecorder* recorder, World* world) {
    current.Of(world ? world : World::Current()) = recorder;
}

AnalyticsRecorder& Analytics::Current() {
    if (AnalyticsRecorder* recorder = *current) return *recorder;
    // Made on first need only: a world's first event would otherwise build it mid-match.
    static AnalyticsRecorder fallback;
    return fallback;
}

void Analytics::LevelEvent(LevelEventType type, int level) { Current().LevelEvent(type, level); }

void Analytics::CustomEvent(std::string_view name, std::initializer_list<AnalyticsRecorder::Property> properties) {
    Current().CustomEvent(name, properties);
}

}  // namespace engine
