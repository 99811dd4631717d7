#include "platform/core/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/core/Script.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() { StopAll(); }

void RoutineScheduler::AddChunk() {
    chunks_.push_back(std::make_unique<RoutineTask[]>(kChunk));
    RoutineTask* chunk = chunks_.back().get();
    free_.reserve(chunks_.size() * kChunk);
    for (size_t i = kChunk; i-- > 0;) {
        chunk[i].index = static_cast<uint32_t>((chunks_.size() - 1) * kChunk + i + 1);
        free_.push_back(&chunk[i]);
    }
}

void RoutineScheduler::Reserve(size_t count) {
    while (chunks_.size() * kChunk < count) AddChunk();
    active_.reserve(count);
}

// Tasks come in chunks, so a new peak of running routines costs an allocation per chunk.
RoutineTask* RoutineScheduler::Acquire() {
    if (free_.empty()) AddChunk();
    RoutineTask* task = free_.back();
    free_.pop_back();
    uint32_t generation = task->generation;
    uint32_t index = task->index;
    *task = RoutineTask{};
    task->generation = generation;
    task->index = index;
    task->scheduler = this;
    return task;
}

RoutineId RoutineScheduler::Start(Script* host, Routine routine, const Object* guard) {
    Routine::Handle root = routine.Release();
    if (!root) return {};
    RoutineTask* task = Acquire();
    task->root = root;
    task->leaf = root;
    task->host = host;
    if (guard) {
        task->guard = guard->handle();
        task->hasGuard = true;
    }
    root.promise().task = task;
    task->wakeFrame = frame_;
    if (host) {
        task->nextInHost = host->firstTask_;
        if (host->firstTask_) host->firstTask_->prevInHost = task;
        host->firstTask_ = task;
    }
    RoutineId id{task->index, task->generation};
    Resume(task);
    if (task->finished || task->stopped) {
        Finish(task);
        return {};
    }
    task->queued = true;
    active_.push_back(task);
    return id;
}

RoutineTask* RoutineScheduler::TaskAt(uint32_t index) const {
    if (index == 0 || index > chunks_.size() * kChunk) return nullptr;
    return &chunks_[(index - 1) / kChunk][(index - 1) % kChunk];
}

void RoutineScheduler::Resume(RoutineTask* task) {
    task->running = true;
    task->leaf.resume();
    task->running = false;
}

void RoutineScheduler::Unlink(RoutineTask* task) {
    if (!task->host) return;
    if (task->prevInHost) task->prevInHost->nextInHost = task->nextInHost;
    else task->host->firstTask_ = task->nextInHost;
    if (task->nextInHost) task->nextInHost->prevInHost = task->prevInHost;
    task->host = nullptr;
    task->prevInHost = task->nextInHost = nullptr;
}

// Destroys the frames (the root's destruction destroys nested frames it awaits) and returns
// the task to the pool. Never called while the task is running.
void RoutineScheduler::Finish(RoutineTask* task) {
    Unlink(task);
    if (task->root) task->root.destroy();
    task->root = {};
    task->leaf = {};
    ++task->generation;
    task->queued = false;
    free_.push_back(task);
}

void RoutineScheduler::ResumeDue(double now, int64_t frame) {
    SetClock(now, frame);
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineTask* task = active_[i];
        if (!task || task->stopped || task->finished) continue;
        if (frame < task->wakeFrame || now < task->wakeTime) continue;
        if (task->hasGuard && !Object::Resolve(task->guard)) {
            task->stopped = true;
            continue;
        }
        Resume(task);
    }
    // Compact: finished and stopped tasks are released; order of the rest is kept.
    size_t out = 0;
    for (size_t i = 0; i < active_.size(); ++i) {
        RoutineTask* task = active_[i];
        if (task->stopped || task->finished) Finish(task);
        else active_[out++] = task;
    }
    active_.resize(out);
}

void RoutineScheduler::Stop(RoutineId id) {
    RoutineTask* task = TaskAt(id.index);
    if (!task) return;
    if (task->generation != id.generation || !task->queued) return;
    task->stopped = true;
    Unlink(task);
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    const RoutineTask* task = TaskAt(id.index);
    if (!task) return false;
    return task->generation == id.generation && task->queued && !task->stopped && !task->finished;
}

// Marks the host's tasks stopped and detaches them from the host; their frames are
// destroyed at the end of the next routine pass (or at once if not running), so a routine
// that deactivates its own host finishes its current step safely.
void RoutineScheduler::StopAllOf(Script* host) {
    while (RoutineTask* task = host->firstTask_) {
        task->stopped = true;
        Unlink(task);
    }
}

void RoutineScheduler::StopAll() {
    for (RoutineTask* task : active_) {
        if (task) Finish(task);
    }
    active_.clear();
}

size_t RoutineScheduler::waitingCount() const {
    return static_cast<size_t>(std::count_if(active_.begin(), active_.end(), [](const RoutineTask* t) {
        return !t->stopped && !t->finished;
    }));
}

}  // namespace engine
