#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/SpriteBatch.h"

namespace engine {

class Texture;

// One textured, tinted quad; corners counter-clockwise from the bottom-left of the source
// rectangle (degenerate quads stand in for triangles).
struct UiQuad {
    const Texture* texture = nullptr;
    SpriteVertex corners[4];
};

// Quads built by UI graphics and the GUI pass before they go to a SpriteBatch. Its storage is
// kept between frames.
class UiMesh {
public:
    void Clear() { quads_.clear(); }
    void Reserve(size_t quads) { quads_.reserve(quads); }
    const std::vector<UiQuad>& quads() const { return quads_; }
    std::vector<UiQuad>& mutableQuads() { return quads_; }

    void AddQuad(const Texture& texture, const Vector2 (&points)[4], const Vector2 (&uvs)[4], uint32_t color);
    void AddRect(const Texture& texture, Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, uint32_t color);
    // Transforms the positions of the quads from index `first` on.
    void Transform(size_t first, const Matrix4& matrix);

private:
    std::vector<UiQuad> quads_;
};

}  // namespace engine
