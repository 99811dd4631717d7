#include "platform/core/Routine.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <new>

#include "platform/core/Log.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/RoutineTask.h"

namespace engine {
namespace {

// Coroutine frames are recycled by size class so that routines started every frame (a
// critical hit starts two hundred) reuse memory instead of calling the allocator.
class FramePool {
public:
    static constexpr std::size_t kGranule = 64;
    static constexpr std::size_t kClasses = 64;

    void* Allocate(std::size_t size) {
        std::size_t c = ClassOf(size);
        if (c >= kClasses) return ::operator new(size);
        if (FreeBlock* block = free_[c]) {
            free_[c] = block->next;
            return block;
        }
        return ::operator new((c + 1) * kGranule);
    }

    void Release(void* p, std::size_t size) {
        std::size_t c = ClassOf(size);
        if (c >= kClasses) {
            ::operator delete(p);
            return;
        }
        auto* block = static_cast<FreeBlock*>(p);
        block->next = free_[c];
        free_[c] = block;
    }

    ~FramePool() {
        for (FreeBlock* head : free_) {
            while (head) {
                FreeBlock* next = head->next;
                ::operator delete(head);
                head = next;
            }
        }
    }

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    static std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }
    std::array<FreeBlock*, kClasses> free_{};
};

FramePool& Pool() {
    thread_local FramePool pool;
    return pool;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) { return Pool().Allocate(size); }

void Routine::promise_type::operator delete(void* p, std::size_t size) { Pool().Release(p, size); }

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

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    RoutineTask* task = h.promise().task;
    if (!task) return;
    task->wakeTime = task->scheduler->now();
    task->wakeFrame = task->scheduler->frame() + 1;
}

}  // namespace engine
