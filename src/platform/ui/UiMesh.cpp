/*
 * Collects textured quads in drawing order as flat shapes at z 0, which Transform can then move
 * into place. AddRect reduces to AddQuad.
 */
#include "platform/ui/UiMesh.h"

namespace engine {

void UiMesh::AddQuad(const Texture& texture, const Vector2 (&points)[4], const Vector2 (&uvs)[4], uint32_t color) {
    UiQuad& q = quads_.emplace_back();
    q.texture = &texture;
    for (int i = 0; i < 4; ++i) q.corners[i] = {Vector3(points[i], 0.0f), uvs[i], color};
}

void UiMesh::AddRect(const Texture& texture, Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, uint32_t color) {
    // Points and uvs must list the corners in the same order, or the picture twists.
    const Vector2 points[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
    const Vector2 uvs[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
    AddQuad(texture, points, uvs, color);
}

// Works in place, so calling it twice over the same quads applies the matrix twice.
void UiMesh::Transform(size_t first, const Matrix4& matrix) {
    for (size_t i = first; i < quads_.size(); ++i) {
        for (SpriteVertex& v : quads_[i].corners) v.position = Vector3(matrix * Vector4(v.position, 1.0f));
    }
}

}  // namespace engine
