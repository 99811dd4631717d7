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
    static AnalyticsRecorder fallback;
    AnalyticsRecorder* recorder = *current;
    return recorder != nullptr ? *recorder : fallback;
}

void Analytics::LevelEvent(LevelEventType type, int level) { Current().LevelEvent(type, level); }

void Analytics::CustomEvent(std::string_view name, std::initializer_list<AnalyticsRecorder::Property> properties) {
    Current().CustomEvent(name, properties);
}

}  // namespace engine
