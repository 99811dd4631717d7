#pragma once

namespace testing_support {

// Counts the heap allocations (operator new) this thread makes while a counter is alive,
// through a replaced global operator new. Sanitizer builds keep their own allocator and count
// nothing: available() is false there. With tracing on, each counted allocation prints its
// call stack on stderr (symbolise the offsets with addr2line -e on the binary).
class AllocationCounter {
public:
    static bool available();
    static void SetTracing(bool on);

    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    long long count() const;

private:
    long long start_;
    bool outerArmed_;
};

}  // namespace testing_support
