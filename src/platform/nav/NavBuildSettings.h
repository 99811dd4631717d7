#pragma once

namespace engine {

// How the navigation mesh is built, in world units. The agent values shape the mesh itself
// (it is shrunk by the radius away from walls), so agents should not be much wider than
// agentRadius.
struct NavBuildSettings {
    float agentRadius = 1.2f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.5f;
    // Degrees; steeper faces of walkable sources do not count as ground.
    float agentMaxSlope = 35.0f;
    float cellSize = 0.3f;
    float cellHeight = 0.1f;
    bool operator==(const NavBuildSettings&) const = default;
};

}  // namespace engine
