#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace testing_support {

// The loudest sample of a buffer, from sample `from` on.
inline float Peak(const std::vector<float>& v, std::size_t from = 0) {
    float peak = 0;
    for (std::size_t i = from; i < v.size(); ++i) peak = std::max(peak, std::fabs(v[i]));
    return peak;
}

}  // namespace testing_support
