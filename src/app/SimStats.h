#pragma once
#include <vector>

namespace app {

// Simulated frame cost of a match: wall milliseconds per frame, and game seconds per wall second.
struct SimStats {
    double frameMsMean = 0;
    double frameMsP99 = 0;
    double frameMsMax = 0;
    double realtimeFactor = 0;

    // From the wall time of each frame and the game time they simulated. Reorders frameMs.
    static SimStats From(std::vector<float>& frameMs, double gameSeconds);
};

}  // namespace app
