#pragma once

namespace engine {

// What the last drawn frame cost.
struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int instances = 0;
    int mergedGroupsDrawn = 0;
    int mergedRebuilds = 0;
};

}  // namespace engine
