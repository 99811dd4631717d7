#pragma once
#include "platform/core/Bounds.h"
#include "platform/core/Math.h"

namespace game {

// Whether a box's outline on the screen overlaps the screen: the box `local` under
// `localToClip` (view-projection times the box's own space), its eight corners projected and
// their convex hull tested against the screen square, each side of either as a separating
// line. The frustum's plane test alone lets through a box just off a screen corner, outside
// two planes but wholly outside neither. A box reaching behind the camera counts as on
// screen (the plane test decides it).
struct BoxOnScreen {
    static bool Test(const engine::Bounds& local, const engine::Matrix4& localToClip);
};

}  // namespace game
