#pragma once
#include <cstdint>
#include <limits>

namespace game {

// a + b, held at the 32-bit limits. Saved values can be anything (the store file can be
// edited), and an overflowing "+ 1" on a read value must not be undefined behaviour.
inline int SaturatingAdd(int a, int b) {
    int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

}  // namespace game
