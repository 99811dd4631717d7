#pragma once
#include "platform/core/Coroutine.h"
#include <cstdint>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace engine {

class Script;

// One started routine: its outermost frame, the innermost frame awaiting right now, the host
// script, an optional guarded object, and what it waits for. Owned by the scheduler's pool.
struct RoutineTask {
    RoutineScheduler* scheduler = nullptr;
    Routine::Handle root;
    std::coroutine_handle<> leaf;
    Script* host = nullptr;
    Handle guard;
    bool hasGuard = false;
    double wakeTime = 0;
    int64_t wakeFrame = 0;
    bool running = false;
    bool finished = false;
    bool stopped = false;
    bool queued = false;
    uint32_t index = 0;
    uint32_t generation = 1;
    RoutineTask* prevInHost = nullptr;
    RoutineTask* nextInHost = nullptr;
};

}  // namespace engine
