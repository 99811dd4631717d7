#pragma once
#include "platform/core/Coroutine.h"
#include <cstddef>
#include <cstdint>

namespace engine {

class RoutineScheduler;
struct RoutineTask;

// A resumable routine: a C++20 coroutine returning Routine. Start it with
// `script.StartRoutine(Name(args))`; its first step runs at once. Inside, wait with
// `co_await WaitSeconds(t)`, `co_await NextFrame()`, or `co_await Other(args)` to run a nested
// routine to its end. A routine belongs to its host script and stops for good when the host's
// entity is deactivated or destroyed. Frames come from a pool, so starting and resuming
// routines does not touch the heap in steady state.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&&) = delete;
    Routine(const Routine&) = delete;
    ~Routine();

    // At least `count` free frames the size of the sample's, made now: a set-up that knows its peak
    // (a death flies every detail of a car) keeps the match from growing the frame pool. Pass
    // a routine made for the purpose; it is dropped without running.
    static void ReserveFrames(Routine sample, std::size_t count);

    // Awaiting a routine runs it as part of the awaiting one.
    bool await_ready() const noexcept { return !handle_; }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    friend class RoutineScheduler;
    explicit Routine(Handle h) : handle_(h) {}
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }
    Handle handle_;
};

// Resumes at the first routine pass at which `seconds` of game time have passed, and never in
// the frame it was awaited in (so WaitSeconds(0) means the next frame).
struct WaitSeconds {
    double seconds;
    explicit WaitSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes at the next frame's routine pass.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes at the routine pass of a frame of its own: each wait is given the first frame after
// the current one that no earlier WaitTurn was given. One-off set-up work that many scripts
// start together (zones listing their details) thus runs one piece a frame.
struct WaitTurn {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Identifies a started routine, for StopRoutine. Empty once the routine has ended.
struct RoutineId {
    uint32_t index = 0;
    uint32_t generation = 0;
};

}  // namespace engine
