#include "support/AllocationCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <new>

namespace testing_support {
namespace {

thread_local long long t_allocations = 0;
thread_local bool t_armed = false;
thread_local bool t_tracing = false;
bool g_traceWanted = false;

// Unused under the sanitizer, which keeps its own operator new.
[[maybe_unused]] void Trace(std::size_t size) {
    t_tracing = true;
    void* frames[32];
    const int depth = backtrace(frames, 32);
    char line[64];
    const int length = std::snprintf(line, sizeof line, "-- allocation of %zu bytes\n", size);
    if (write(STDERR_FILENO, line, static_cast<std::size_t>(length)) < 0) {}
    backtrace_symbols_fd(frames, depth, STDERR_FILENO);
    t_tracing = false;
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
bool AllocationCounter::available() { return false; }
#else
bool AllocationCounter::available() { return true; }
#endif

void AllocationCounter::SetTracing(bool on) {
    static bool warmed = false;
    if (on && !warmed) {
        // The first call loads the unwinder, which allocates: done before anything is counted.
        void* warm[1];
        backtrace(warm, 1);
        warmed = true;
    }
    g_traceWanted = on;
}

AllocationCounter::AllocationCounter() : start_(t_allocations), outerArmed_(t_armed) { t_armed = true; }
AllocationCounter::~AllocationCounter() { t_armed = outerArmed_; }
long long AllocationCounter::count() const { return t_allocations - start_; }

}  // namespace testing_support

#if !defined(__SANITIZE_ADDRESS__)
void* operator new(std::size_t size) {
    using namespace testing_support;
    if (t_armed) {
        ++t_allocations;
        if (g_traceWanted && !t_tracing) Trace(size);
    }
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
// The replaced operator new allocates with malloc, so free is the matching release; GCC cannot
// tell and warns.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
#endif
