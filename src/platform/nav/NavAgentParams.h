#pragma once

namespace engine {

// The movement limits the crowd applies to one agent, already made safe (finite, in range).
struct NavAgentParams {
    float radius = 1.2f;
    float height = 2.0f;
    float maxSpeed = 3.5f;
    float maxAcceleration = 8.0f;
    bool operator==(const NavAgentParams&) const = default;
};

}  // namespace engine
