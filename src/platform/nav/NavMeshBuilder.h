#pragma once
#include <span>
#include <vector>

#include "platform/nav/NavBox.h"
#include "platform/nav/NavBuildSettings.h"

namespace engine {

// Builds a single-tile navigation mesh from boxes. The result is the serialised tile that
// NavCrowd::Load takes; it is empty when nothing walkable is left (no ground, or all of it
// blocked or too steep). Boxes with non-finite corners are skipped. Pure: the same input always
// gives the same bytes, which is what lets NavMeshCache reuse a build.
class NavMeshBuilder {
public:
    static std::vector<unsigned char> Build(std::span<const NavBox> boxes, const NavBuildSettings& settings);
};

}  // namespace engine
