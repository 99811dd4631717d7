#pragma once
#include <cstdint>

namespace engine {

// Names one played sound. It goes stale when the sound ends or its voice is taken by another;
// calls on a stale handle do nothing. 0 names nothing.
struct VoiceHandle {
    uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const VoiceHandle&) const = default;
};

}  // namespace engine
