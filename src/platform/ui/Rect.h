#pragma once
#include "platform/core/Math.h"

namespace engine {

// An axis-aligned rectangle: corner (x, y) and size. On canvases y grows upwards and (x, y) is
// the bottom-left corner; in the GUI pass y grows downwards and (x, y) is the top-left corner.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool operator==(const Rect&) const = default;
};

}  // namespace engine
