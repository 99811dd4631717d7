/*
 * Reduces a match's frame times to a few figures, all 0 when there are no frames.
 */
#include "app/SimStats.h"

#include <algorithm>
#include <cmath>

namespace app {

SimStats SimStats::From(std::vector<float>& frameMs, double gameSeconds) {
    SimStats stats;
    if (frameMs.empty()) return stats;
    double total = 0;
    for (float ms : frameMs) total += ms;
    stats.frameMsMean = total / static_cast<double>(frameMs.size());
    stats.frameMsMax = *std::max_element(frameMs.begin(), frameMs.end());
    // The nearest-rank 99th percentile.
    const size_t rank = static_cast<size_t>(std::ceil(0.99 * static_cast<double>(frameMs.size()))) - 1;
    // Puts the sorted order's element at rank without a full sort. With 150 frames, ceil(148.5) -
    // 1 gives index 148.
    std::nth_element(frameMs.begin(), frameMs.begin() + static_cast<std::ptrdiff_t>(rank), frameMs.end());
    stats.frameMsP99 = frameMs[rank];
    // 60 game seconds in 15000 ms give 4.
    stats.realtimeFactor = total > 0 ? gameSeconds * 1000.0 / total : 0;
    return stats;
}

}  // namespace app
