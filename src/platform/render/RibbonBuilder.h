#pragma once
#include <vector>

#include "platform/core/Math.h"

namespace engine {

struct RibbonPoint {
    Vector3 position;
    float width;
    Color color;
};

inline Color LerpColor(const Color& a, const Color& b, float t) {
    return {math::Lerp(a.r, b.r, t), math::Lerp(a.g, b.g, t), math::Lerp(a.b, b.b, t), math::Lerp(a.a, b.a, t)};
}

struct RibbonVertex {
    Vector3 position;
    Color color;
};

// Turns polylines (trails, lines) into camera-facing triangle strips, two triangles per
// segment, appended to one reused vertex list drawn in a single call.
class RibbonBuilder {
public:
    void Begin(const Vector3& cameraPosition);
    void AddStrip(const std::vector<RibbonPoint>& points);
    const std::vector<RibbonVertex>& vertices() const { return vertices_; }

private:
    Vector3 camera_{0};
    std::vector<RibbonVertex> vertices_;
};

}  // namespace engine
