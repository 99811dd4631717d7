#pragma once
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/core/Routine.h"
#include "platform/core/RoutineTask.h"

namespace engine {

class Object;
class Script;

// Runs the routines of one world. Start() runs the first step at once; ResumeDue() is the
// frame's routine pass. Tasks started during a pass are first considered in the next one.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineId Start(Script* host, Routine routine, const Object* guard);
    void Stop(RoutineId id);
    void StopAllOf(Script* host);
    bool IsRunning(RoutineId id) const;
    // Room for at least `count` routines at once, made now: a set-up that knows its peak (a
    // death throws every detail of a car) keeps the match from growing the pool.
    void Reserve(size_t count);

    // The routine pass: resumes every task whose wait is over at this time and frame.
    void ResumeDue(double now, int64_t frame);
    void StopAll();

    double now() const { return now_; }
    int64_t frame() const { return frame_; }
    // The first frame after this one that no earlier call returned (WaitTurn).
    int64_t TakeTurn() {
        lastTurn_ = std::max(lastTurn_ + 1, frame_ + 1);
        return lastTurn_;
    }
    void SetClock(double now, int64_t frame) {
        now_ = now;
        frame_ = frame;
    }
    size_t waitingCount() const;

private:
    static constexpr size_t kChunk = 256;

    RoutineTask* Acquire();
    void AddChunk();
    RoutineTask* TaskAt(uint32_t index) const;
    void Resume(RoutineTask* task);
    void Finish(RoutineTask* task);
    void Unlink(RoutineTask* task);

    std::vector<std::unique_ptr<RoutineTask[]>> chunks_;
    std::vector<RoutineTask*> free_;
    std::vector<RoutineTask*> active_;
    double now_ = 0;
    int64_t frame_ = 0;
    int64_t lastTurn_ = 0;
};

}  // namespace engine
