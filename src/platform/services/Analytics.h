#pragma once
#include <initializer_list>
#include <string_view>

#include "platform/services/AnalyticsRecorder.h"
#include "platform/services/LevelEventType.h"

namespace engine {

class World;

// Static access to the current world's analytics sink for game scripts. With no current
// sink, a process-wide in-memory one records. Calls return at once and never fail.
// Main thread only.
class Analytics {
public:
    // The recorder is not owned, and is the current world's (or `world`'s) only; pass nullptr before it is destroyed.
    static void SetCurrent(AnalyticsRecorder* recorder, World* world = nullptr);
    static AnalyticsRecorder& Current();

    static void LevelEvent(LevelEventType type, int level);
    static void CustomEvent(std::string_view name,
                            std::initializer_list<AnalyticsRecorder::Property> properties = {});
};

}  // namespace engine
