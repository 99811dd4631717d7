#pragma once
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/ui/Rect.h"

namespace engine {

class Texture;
class UiMesh;

enum class FillMethod { Horizontal, Vertical, Radial360 };

// Quads of a partly filled image. Origins: Horizontal 0 left, 1 right; Vertical 0 bottom,
// 1 top; Radial360 0 bottom, 1 right, 2 top, 3 left (the direction the sweep starts from).
// The radial sweep is measured in the rectangle's own proportions, so a quarter fills exactly
// one quadrant of any rectangle. Texture coordinates follow the positions linearly.
class ImageFill {
public:
    static void Build(const Texture& texture, const Rect& rect, Vector2 uvMin, Vector2 uvMax, FillMethod method,
                      int origin, bool clockwise, float amount, uint32_t color, UiMesh& out);
    // Nine quads: the corners keep their size (border in element units: left, bottom, right,
    // top; shrunk proportionally when the rect is smaller), edges and centre stretch.
    static void BuildSliced(const Texture& texture, const Rect& rect, Vector2 uvMin, Vector2 uvMax, Vector4 border,
                            Vector4 uvBorder, uint32_t color, UiMesh& out);

private:
    static void BuildRadial(const Texture& texture, const Rect& rect, Vector2 uvMin, Vector2 uvMax, int origin,
                            bool clockwise, float amount, uint32_t color, UiMesh& out);
};

}  // namespace engine
