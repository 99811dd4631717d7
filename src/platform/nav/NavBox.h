#pragma once
#include <array>

#include "platform/core/Math.h"

namespace engine {

// What a navigation source adds to the mesh: ground agents drive on (floor, ramps; only faces
// flat enough for the slope limit count) or a solid that blocks them (walls, blocks).
enum class NavArea { Walkable, Obstacle };

// A box in world space, as the mesh builder reads it. Corner i lies on the +x side when bit 0
// of i is set, +y for bit 1, +z for bit 2 (in the box's own frame).
struct NavBox {
    std::array<Vector3, 8> corners{};
    NavArea area = NavArea::Walkable;
    bool operator==(const NavBox&) const = default;
};

}  // namespace engine
