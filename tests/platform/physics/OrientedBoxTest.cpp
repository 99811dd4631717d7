/*
 * Tests overlap between rotated boxes using cases placed just either side of contact. Boxes are
 * built from a matrix and a local size, and touching faces count as overlapping. A matrix with
 * zero scale must still give usable axes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/OrientedBox.h"

using namespace engine;

namespace {

OrientedBox MakeBox(const Vector3& position, const Vector3& eulerDegrees, const Vector3& size) {
    Matrix4 m = glm::translate(Matrix4(1), position) * glm::mat4_cast(math::Euler(eulerDegrees));
    return OrientedBox::FromLocal(m, Vector3(0), size);
}

struct OverlapCase {
    const char* name;
    Vector3 position, euler, size;
    bool overlaps;
};

TEST(OrientedBox, OverlapAgainstAUnitCube) {
    // Size 2 puts the faces at -1 and 1.
    const OrientedBox cube = MakeBox({0, 0, 0}, {0, 0, 0}, {2, 2, 2});
    // A size-2 square turned by 45 degrees reaches sqrt(2) towards the cube, so contact is at a
    // centre distance of 1 + 1.414. In the last case x and y both overlap, and only the diagonal
    // separates: the cube reaches 1.414, the other box starts at 2.121 - 0.5 = 1.621.
    const float diagonal = std::sqrt(2.0f);
    const OverlapCase cases[] = {
        {"inside", {0.2f, 0, 0}, {0, 0, 0}, {0.5f, 0.5f, 0.5f}, true},
        {"faces touching", {2, 0, 0}, {0, 0, 0}, {2, 2, 2}, true},
        {"apart on x", {2.01f, 0, 0}, {0, 0, 0}, {2, 2, 2}, false},
        {"rotated corner short", {1 + diagonal + 0.01f, 0, 0}, {0, 0, 45}, {2, 2, 2}, false},
        {"rotated corner in", {1 + diagonal - 0.01f, 0, 0}, {0, 0, 45}, {2, 2, 2}, true},
        // The bounds of two diagonal slabs overlap, but the slabs pass each other.
        {"crossing diagonals", {1.6f, 0, 1.6f}, {0, 45, 0}, {4, 0.5f, 0.5f}, false},
        {"edge to edge", {1.5f, 1.5f, 0}, {0, 0, 45}, {1, 1, 4}, false},
    };
    for (const OverlapCase& c : cases) {
        const OrientedBox other = MakeBox(c.position, c.euler, c.size);
        EXPECT_EQ(cube.Overlaps(other), c.overlaps) << c.name;
        // The answer must not depend on which box is asked.
        EXPECT_EQ(other.Overlaps(cube), c.overlaps) << c.name;
    }
}

TEST(OrientedBox, ZeroScaleStaysFinite) {
    // The x column has length zero, so simply normalising it would divide by zero and give NaN.
    Matrix4 m = glm::scale(Matrix4(1), Vector3(0, 1, 1));
    const OrientedBox flat = OrientedBox::FromLocal(m, Vector3(0), Vector3(1));
    for (const Vector3& axis : flat.axes) EXPECT_NEAR(glm::length(axis), 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(flat.halfExtents.x, 0.0f);
    EXPECT_TRUE(flat.Overlaps(MakeBox({0, 0, 0}, {0, 0, 0}, {1, 1, 1})));
}

}  // namespace
