#pragma once
#include "platform/ui/Rect.h"

namespace testing_support {

// Whether two screen rectangles share any area (touching edges do not count).
inline bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace testing_support
