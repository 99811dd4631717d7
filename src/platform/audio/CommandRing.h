#pragma once
#include <array>
#include <atomic>
#include <cstddef>

#include "platform/audio/MixerCommand.h"

namespace engine {

// A fixed ring of mixer commands for exactly one producer thread and one consumer thread.
// Never allocates and never blocks: a push into a full ring fails.
class CommandRing {
public:
    static constexpr size_t kCapacity = 1024;

    bool Push(const MixerCommand& command);
    bool Pop(MixerCommand& command);

private:
    std::array<MixerCommand, kCapacity> slots_{};
    // Monotonic counters; the slot is the counter modulo the capacity.
    std::atomic<size_t> head_{0};
    std::atomic<size_t> tail_{0};
};

}  // namespace engine
