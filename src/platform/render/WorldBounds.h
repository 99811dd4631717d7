#pragma once
#include "platform/core/Bounds.h"
#include "platform/core/Math.h"

namespace engine {

// The axis-aligned box around `local` transformed by `matrix`.
inline Bounds WorldBounds(const Bounds& local, const Matrix4& matrix) {
    Bounds out;
    out.center = Vector3(matrix * Vector4(local.center, 1));
    const glm::mat3 m(matrix);
    out.extents = glm::abs(m[0]) * local.extents.x + glm::abs(m[1]) * local.extents.y +
                  glm::abs(m[2]) * local.extents.z;
    return out;
}

}  // namespace engine
