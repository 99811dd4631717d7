/*
 * Passes commands between two threads without locks: each side writes just its own counter, and
 * the ring is empty when they are equal.
 */
#include "platform/audio/CommandRing.h"

namespace engine {

bool CommandRing::Push(const MixerCommand& command) {
    const size_t tail = tail_.load(std::memory_order_relaxed);
    if (tail - head_.load(std::memory_order_acquire) >= kCapacity) return false;
    slots_[tail % kCapacity] = command;
    // Published after the slot is written, so a consumer that sees the new tail also sees the
    // command.
    tail_.store(tail + 1, std::memory_order_release);
    return true;
}

bool CommandRing::Pop(MixerCommand& command) {
    const size_t head = head_.load(std::memory_order_relaxed);
    if (head == tail_.load(std::memory_order_acquire)) return false;
    command = slots_[head % kCapacity];
    head_.store(head + 1, std::memory_order_release);
    return true;
}

}  // namespace engine
