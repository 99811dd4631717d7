/*
 * Extracts the six planes of a view volume from a clip matrix and tests points and boxes against
 * them. The normals point inwards and are scaled to unit length, so a plane's value at a point is
 * a signed distance, and one plane with the whole shape behind it is enough to reject.
 */
#include <cmath>

#include "platform/render/Frustum.h"

namespace engine {

Frustum::Frustum(const Matrix4& m) {
    // Rows of the clip matrix: a point is inside when -w <= x, y, z <= w, i.e. (row3 +- rowi).p >= 0.
    const Vector4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    // glm indexes by column first, so a row is gathered across the four columns.
    const Vector4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vector4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vector4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes_[0] = row3 + row0;
    planes_[1] = row3 - row0;
    planes_[2] = row3 + row1;
    planes_[3] = row3 - row1;
    planes_[4] = row3 + row2;
    planes_[5] = row3 - row2;
    for (Vector4& p : planes_) {
        const float length = glm::length(Vector3(p));
        if (length > 0) p /= length;
    }
}

bool Frustum::Contains(const Vector3& point) const {
    for (const Vector4& p : planes_) {
        if (glm::dot(Vector3(p), point) + p.w < 0) return false;
    }
    return true;
}

bool Frustum::Intersects(const Bounds& box) const {
    for (const Vector4& p : planes_) {
        const Vector3 n(p);
        // The box's half-size along the normal: n = (0.6, 0.8, 0) with extents (1, 2, 1) gives
        // 2.2, so the box fails once its centre is more than 2.2 behind the plane.
        const float reach = glm::dot(glm::abs(n), box.extents);
        if (glm::dot(n, box.center) + p.w + reach < 0) return false;
    }
    return true;
}

bool Frustum::Intersects(const Bounds& local, const Matrix4& localToWorld) const {
    const Vector3 center(localToWorld * Vector4(local.center, 1));
    // The columns are the box's axes in world space, scale included, so a rotated box is tested as
    // it stands rather than through a larger world-aligned one.
    const glm::mat3 axes(localToWorld);
    for (const Vector4& p : planes_) {
        const Vector3 n(p);
        const float reach = std::abs(glm::dot(n, axes[0])) * local.extents.x +
                            std::abs(glm::dot(n, axes[1])) * local.extents.y +
                            std::abs(glm::dot(n, axes[2])) * local.extents.z;
        if (glm::dot(n, center) + p.w + reach < 0) return false;
    }
    return true;
}

}  // namespace engine
