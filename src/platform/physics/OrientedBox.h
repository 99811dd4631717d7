#pragma once
#include "platform/core/Bounds.h"
#include "platform/core/Math.h"

namespace engine {

// A box in world space: centre, three unit axes and the half-size along each. The exact shape
// of a box collider, used for trigger overlaps and ray casts.
struct OrientedBox {
    Vector3 center{0};
    Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vector3 halfExtents{0};

    // The box (localCenter, localSize) of a transform whose world matrix is `localToWorld`,
    // scaled by the matrix (negative and zero scales give a flat or mirrored box, never NaN).
    static OrientedBox FromLocal(const Matrix4& localToWorld, const Vector3& localCenter, const Vector3& localSize);

    // The enclosing axis-aligned box.
    Bounds bounds() const;
    // Touching counts as overlapping.
    bool Overlaps(const OrientedBox& other) const;
    // Entry distance along a unit `direction` within [0, maxDistance] and the outward face
    // normal there. A ray starting inside hits at distance 0 with the normal opposing it.
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, float& distance,
                 Vector3& normal) const;
};

}  // namespace engine
