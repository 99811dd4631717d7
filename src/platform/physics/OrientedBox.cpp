/*
 * Builds a world-space box from a transform matrix and answers three queries on it: enclosing
 * bounds, overlap with another box, and ray entry. FromLocal moves the matrix's scale into the
 * half extents and leaves unit axes, so a dot product with an axis gives a coordinate in the box's
 * frame. The queries change no state and can run in any order.
 */
#include "platform/physics/OrientedBox.h"

#include <cmath>
#include <limits>

namespace engine {

OrientedBox OrientedBox::FromLocal(const Matrix4& localToWorld, const Vector3& localCenter,
                                   const Vector3& localSize) {
    OrientedBox box;
    box.center = Vector3(localToWorld * Vector4(localCenter, 1));
    for (int i = 0; i < 3; ++i) {
        Vector3 column(localToWorld[i]);
        float length = glm::length(column);
        // The column's length is the scale along that local axis: size 2 at scale 3 gives a half
        // extent of 2 * 0.5 * 3 = 3.
        box.halfExtents[i] = std::abs(localSize[i]) * 0.5f * length;
        if (length > 1e-12f) box.axes[i] = column / length;
    }
    // A zero scale leaves a default axis that may not be orthogonal to the others; rebuild
    // it so the box stays a proper (flat) box.
    for (int i = 0; i < 3; ++i) {
        if (glm::length(Vector3(localToWorld[i])) > 1e-12f) continue;
        const Vector3& a = box.axes[(i + 1) % 3];
        const Vector3& b = box.axes[(i + 2) % 3];
        Vector3 n = glm::cross(a, b);
        float len = glm::length(n);
        // Parallel neighbours have no cross product; a zero axis avoids dividing by zero and adds
        // nothing to any projection.
        box.axes[i] = len > 1e-12f ? n / len : Vector3(0, 0, 0);
    }
    return box;
}

Bounds OrientedBox::bounds() const {
    Vector3 extents(0);
    // A cube of half extent 1 turned 45 degrees about y reaches 0.707 + 0.707 = 1.414 along x.
    for (int i = 0; i < 3; ++i) extents += glm::abs(axes[i]) * halfExtents[i];
    Bounds b;
    b.center = center;
    b.extents = extents;
    return b;
}

// Separating-axis test over the 15 candidate axes (the three face normals of each box and
// their nine cross products). A small epsilon keeps near-parallel edge axes from reporting a
// false separation.
bool OrientedBox::Overlaps(const OrientedBox& other) const {
    constexpr float kEpsilon = 1e-6f;
    float r[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(axes[i], other.axes[j]);
            absR[i][j] = std::abs(r[i][j]) + kEpsilon;
        }
    }
    const Vector3 d = other.center - center;
    // The centre offset in this box's frame; with r, every test below works in that frame.
    const float t[3] = {glm::dot(d, axes[0]), glm::dot(d, axes[1]), glm::dot(d, axes[2])};
    const Vector3& a = halfExtents;
    const Vector3& b = other.halfExtents;

    for (int i = 0; i < 3; ++i) {
        float rb = b[0] * absR[i][0] + b[1] * absR[i][1] + b[2] * absR[i][2];
        // Strictly greater, so boxes that just touch are not separated.
        if (std::abs(t[i]) > a[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        float ra = a[0] * absR[0][j] + a[1] * absR[1][j] + a[2] * absR[2][j];
        float proj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::abs(proj) > ra + b[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            float ra = a[i1] * absR[i2][j] + a[i2] * absR[i1][j];
            float rb = b[j1] * absR[i][j2] + b[j2] * absR[i][j1];
            // The cross-product axis is not normalized: its length scales proj, ra and rb alike.
            float proj = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::abs(proj) > ra + rb) return false;
        }
    }
    return true;
}

// Slab test in the box's frame.
bool OrientedBox::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, float& distance,
                          Vector3& normal) const {
    const Vector3 rel = origin - center;
    float tEnter = 0;
    float tExit = maxDistance;
    int enterAxis = -1;
    float enterSign = 0;
    for (int i = 0; i < 3; ++i) {
        const float o = glm::dot(rel, axes[i]);
        const float dir = glm::dot(direction, axes[i]);
        const float h = halfExtents[i];
        if (std::abs(dir) < 1e-12f) {
            // A ray parallel to the slab never crosses its faces, so it either stays between them
            // or misses.
            if (o < -h || o > h) return false;
            continue;
        }
        // With h = 1, o = -3 and dir = 1 this gives 2 and 4: entry at 2 through the negative face.
        // A negative dir swaps the two.
        float t0 = (-h - o) / dir;
        float t1 = (h - o) / dir;
        float sign = -1;  // entering through the -axis face
        if (t0 > t1) {
            std::swap(t0, t1);
            sign = 1;
        }
        if (t0 > tEnter) {
            tEnter = t0;
            enterAxis = i;
            enterSign = sign;
        }
        tExit = std::min(tExit, t1);
        // One slab is left, or maxDistance reached, before another is entered.
        if (tEnter > tExit) return false;
    }
    distance = tEnter;
    normal = enterAxis >= 0 ? axes[enterAxis] * enterSign : -direction;
    return true;
}

}  // namespace engine
