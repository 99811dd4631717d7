#include "platform/render/Frustum.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace {

using engine::Bounds;
using engine::Matrix4;
using engine::Vector3;

// Looking down -z from the origin, 90 degrees across: at depth 10 the view spans x in [-10, 10].
engine::Frustum View() {
    return engine::Frustum(glm::perspective(glm::radians(90.0f), 1.0f, 0.1f, 100.0f));
}

// A long thin box turned 45 degrees, along the right edge just beyond it: its world-aligned box
// reaches far into the view, the box itself does not.
TEST(FrustumTest, AnOrientedBoxIsTestedAsTurnedNotByItsWorldAlignedBox) {
    const engine::Frustum view = View();
    const Bounds stick({0, 0, 0}, {8, 0.5f, 0.5f});
    for (const auto& [x, inside] : {std::pair{12.5f, false}, {10.1f, true}, {0.0f, true}, {-12.5f, false}}) {
        SCOPED_TRACE(x);
        const float yaw = glm::radians(x < 0 ? -45.0f : 45.0f);
        const Matrix4 turned = glm::rotate(glm::translate(Matrix4(1), Vector3(x, 0, -10)), yaw, Vector3(0, 1, 0));
        EXPECT_EQ(view.Intersects(stick, turned), inside);
    }
    const Matrix4 far =
        glm::rotate(glm::translate(Matrix4(1), Vector3(12.5f, 0, -10)), glm::radians(45.0f), Vector3(0, 1, 0));
    Bounds aligned;
    aligned.center = Vector3(far * engine::Vector4(0, 0, 0, 1));
    aligned.extents = Vector3(4 * 0.7071f + 0.25f * 0.7071f);
    EXPECT_TRUE(view.Intersects(aligned)) << "the loose box would count it as in view";
}

}  // namespace
