#pragma once
#include "platform/core/Bounds.h"
#include "platform/core/Math.h"

namespace engine {

// The six planes of a view-projection (OpenGL clip convention, z in [-w, w]); normals point
// inwards, so a point is inside when every plane's distance is >= 0.
class Frustum {
public:
    Frustum() = default;
    explicit Frustum(const Matrix4& viewProjection);

    bool Contains(const Vector3& point) const;
    // True unless the box lies wholly outside one plane (conservative near the corners).
    bool Intersects(const Bounds& box) const;
    // The same for an oriented box: `local` under `localToWorld` (a turned car's own box, where
    // its world-aligned box would reach far past its corners).
    bool Intersects(const Bounds& local, const Matrix4& localToWorld) const;

private:
    Vector4 planes_[6]{};
};

}  // namespace engine
