#pragma once
#include <cstdint>
#include <limits>

namespace game {

// A wide value held at the 32-bit limits: arithmetic on saved values is done in 64 bits and
// brought back through here.
inline int SaturatingCast(int64_t value) {
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// a + b, held at the 32-bit limits. Saved values can be anything (the store file can be
// edited), and an overflowing "+ 1" on a read value must not be undefined behaviour.
inline int SaturatingAdd(int a, int b) { return SaturatingCast(static_cast<int64_t>(a) + b); }

}  // namespace game
