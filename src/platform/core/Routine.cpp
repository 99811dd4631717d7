#include "platform/core/Routine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/RoutineTask.h"

namespace engine {
namespace {

// Coroutine frames are recycled by size class so that routines started every frame (a
// critical hit starts two hundred) reuse memory instead of calling the allocator. A class
// grows by a slab of blocks at a time, so reaching a new peak (a death throws hundreds of
// details at once) costs a few allocations, not one a frame.
class FramePool {
public:
    static constexpr std::size_t kGranule = 64;
    static constexpr std::size_t kClasses = 64;
    static constexpr std::size_t kSlabBytes = 32 * 1024;

    void* Allocate(std::size_t size) {
        lastSize_ = size;
        std::size_t c = ClassOf(size);
        if (c >= kClasses) return ::operator new(size);
        if (!free_[c]) AddSlab(c);
        FreeBlock* block = free_[c];
        free_[c] = block->next;
        --freeCount_[c];
        return block;
    }

    // At least `count` free frames of `size` bytes, made now.
    void Reserve(std::size_t size, std::size_t count) {
        const std::size_t c = ClassOf(size);
        if (c >= kClasses) return;
        while (freeCount_[c] < count) AddSlab(c);
    }

    std::size_t lastSize() const { return lastSize_; }

    void Release(void* p, std::size_t size) {
        std::size_t c = ClassOf(size);
        if (c >= kClasses) {
            ::operator delete(p);
            return;
        }
        auto* block = static_cast<FreeBlock*>(p);
        block->next = free_[c];
        free_[c] = block;
        ++freeCount_[c];
    }

    ~FramePool() {
        for (void* slab : slabs_) ::operator delete(slab);
    }

private:
    struct FreeBlock {
        FreeBlock* next;
    };

    void AddSlab(std::size_t c) {
        const std::size_t blockSize = (c + 1) * kGranule;
        const std::size_t count = std::max<std::size_t>(4, kSlabBytes / blockSize);
        auto* slab = static_cast<char*>(::operator new(blockSize * count));
        slabs_.push_back(slab);
        for (std::size_t i = count; i-- > 0;) {
            auto* block = reinterpret_cast<FreeBlock*>(slab + i * blockSize);
            block->next = free_[c];
            free_[c] = block;
        }
        freeCount_[c] += count;
    }

    static std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }
    std::array<FreeBlock*, kClasses> free_{};
    std::array<std::size_t, kClasses> freeCount_{};
    // The size of the frame made last: a routine made for Reserve was the last one made.
    std::size_t lastSize_ = 0;
    std::vector<void*> slabs_;
};

FramePool& Pool() {
    thread_local FramePool pool;
    return pool;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) { return Pool().Allocate(size); }

void Routine::promise_type::operator delete(void* p, std::size_t size) { Pool().Release(p, size); }

// The sample was made (not started) just before this call, so its frame was the last one made.
void Routine::ReserveFrames(Routine sample, std::size_t count) {
    if (!sample.handle_) return;
    Pool().Reserve(Pool().lastSize(), count);
}

void Routine::promise_type::unhandled_exception() {
    Log::Error("A routine threw an exception; the game cannot continue.");
    std::abort();
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        if (p.task) p.task->leaf = p.continuation;
        return p.continuation;
    }
    if (p.task) p.task->finished = true;
    return std::noop_coroutine();
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    promise_type& child = handle_.promise();
    child.task = parent.promise().task;
    child.continuation = parent;
    if (child.task) child.task->leaf = handle_;
    return handle_;
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    RoutineTask* task = h.promise().task;
    if (!task) return;
    // A NaN wait would never end; it reads as no wait at all.
    task->wakeTime = task->scheduler->now() + (std::isnan(seconds) ? 0.0 : seconds);
    task->wakeFrame = task->scheduler->frame() + 1;
}

void WaitTurn::await_suspend(Routine::Handle h) const noexcept {
    RoutineTask* task = h.promise().task;
    if (!task) return;
    task->wakeTime = task->scheduler->now();
    task->wakeFrame = task->scheduler->TakeTurn();
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    RoutineTask* task = h.promise().task;
    if (!task) return;
    task->wakeTime = task->scheduler->now();
    task->wakeFrame = task->scheduler->frame() + 1;
}

}  // namespace engine
