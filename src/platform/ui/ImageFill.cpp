/*
 * Builds the quads of partly filled and nine-sliced images and appends them to the caller's mesh.
 * Build trims the rectangle for the straight fills and hands the radial one to BuildRadial, which
 * emits up to four quads, one per quadrant. Both take texture coordinates from a point's place in
 * the full rectangle, so a partial fill crops the image instead of squeezing it. BuildSliced works
 * on its own, from a grid of four by four lines.
 */
#include "platform/ui/ImageFill.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/UiMesh.h"

namespace engine {
namespace {

Vector2 UvAt(const Rect& rect, Vector2 uvMin, Vector2 uvMax, Vector2 p) {
    // The lower bound avoids dividing by zero in an empty rect.
    const Vector2 t((p.x - rect.x) / std::max(rect.width, 1e-6f), (p.y - rect.y) / std::max(rect.height, 1e-6f));
    return uvMin + (uvMax - uvMin) * t;
}

void AddMapped(const Texture& texture, const Rect& rect, Vector2 uvMin, Vector2 uvMax, const Vector2 (&points)[4],
               uint32_t color, UiMesh& out) {
    Vector2 uvs[4];
    for (int i = 0; i < 4; ++i) uvs[i] = UvAt(rect, uvMin, uvMax, points[i]);
    out.AddQuad(texture, points, uvs, color);
}

// Directions from the centre in counter-clockwise order, indexed like the radial origins.
const Vector2 kDirections[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};

}  // namespace

void ImageFill::Build(const Texture& texture, const Rect& rect, Vector2 uvMin, Vector2 uvMax, FillMethod method,
                      int origin, bool clockwise, float amount, uint32_t color, UiMesh& out) {
    // NaN would pass through clamp and the test below, so any non-finite amount counts as empty.
    amount = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
    if (amount <= 0) return;
    Vector2 min = rect.min();
    Vector2 max = rect.max();
    switch (method) {
        case FillMethod::Horizontal:
            // With x 10, width 200 and amount 0.25, origin 1 keeps 160 to 210; any other origin
            // keeps 10 to 60.
            if (origin == 1) min.x = max.x - rect.width * amount; else max.x = min.x + rect.width * amount;
            break;
        case FillMethod::Vertical:
            if (origin == 1) min.y = max.y - rect.height * amount; else max.y = min.y + rect.height * amount;
            break;
        case FillMethod::Radial360:
            BuildRadial(texture, rect, uvMin, uvMax, origin, clockwise, amount, color, out);
            return;
    }
    out.AddRect(texture, min, max, UvAt(rect, uvMin, uvMax, min), UvAt(rect, uvMin, uvMax, max), color);
}

void ImageFill::BuildRadial(const Texture& texture, const Rect& rect, Vector2 uvMin, Vector2 uvMax, int origin,
                            bool clockwise, float amount, uint32_t color, UiMesh& out) {
    const Vector2 center = rect.center();
    const Vector2 half = rect.size() * 0.5f;
    // Wraps any origin into 0 to 3, negative ones included: -1 becomes 3 and 5 becomes 1.
    const int start = ((origin % 4) + 4) % 4;
    const float quarters = amount * 4.0f;
    for (int k = 0; k < 4; ++k) {
        // The filled share of quadrant k: an amount of 0.6 is 2.4 quarters, giving 1, 1 and 0.4
        // before the loop stops.
        const float fraction = std::clamp(quarters - static_cast<float>(k), 0.0f, 1.0f);
        if (fraction <= 0) break;
        // Each quadrant is a unit square spanned by the axis the sweep enters through (u)
        // and the one it leaves through (v).
        const int step = clockwise ? -1 : 1;
        // From the bottom, the first quadrant runs to the right side, or to the left when
        // clockwise. The added 4 keeps the index positive when stepping backwards.
        const Vector2 u = kDirections[((start + step * k) % 4 + 4) % 4];
        const Vector2 v = kDirections[((start + step * (k + 1)) % 4 + 4) % 4];
        auto at = [&](float a, float b) { return center + (u * a + v * b) * half; };
        const float angle = fraction * 1.5707964f;
        // Where the sweep ray meets the square's outline: on the side u = 1 up to 45 degrees, then
        // on v = 1. Each tangent thus stays within 0 to 1.
        const Vector2 end = angle <= 0.7853982f ? Vector2(1.0f, std::tan(angle)) : Vector2(std::tan(1.5707964f - angle), 1.0f);
        // Past 45 degrees the corner (1, 1) is needed to cover the area. Before that the third and
        // fourth points coincide and the quad is a triangle.
        const Vector2 points[4] = {center, at(1, 0), angle > 0.7853982f ? at(1, 1) : at(end.x, end.y),
                                   at(end.x, end.y)};
        AddMapped(texture, rect, uvMin, uvMax, points, color, out);
    }
}

void ImageFill::BuildSliced(const Texture& texture, const Rect& rect, Vector2 uvMin, Vector2 uvMax, Vector4 border,
                            Vector4 uvBorder, uint32_t color, UiMesh& out) {
    // Corners larger than the rect would cross over; shrink them in proportion.
    const float sx = border.x + border.z > rect.width ? rect.width / std::max(border.x + border.z, 1e-6f) : 1.0f;
    // Borders of 30 and 30 in a height of 40 scale by 2/3 to about 20 each, leaving no middle row.
    const float sy = border.y + border.w > rect.height ? rect.height / std::max(border.y + border.w, 1e-6f) : 1.0f;
    const float xs[4] = {rect.x, rect.x + border.x * sx, rect.x + rect.width - border.z * sx, rect.x + rect.width};
    const float ys[4] = {rect.y, rect.y + border.y * sy, rect.y + rect.height - border.w * sy, rect.y + rect.height};
    // The texture borders are not scaled, so a shrunken corner still shows its whole piece of the
    // image.
    const float us[4] = {uvMin.x, uvMin.x + uvBorder.x, uvMax.x - uvBorder.z, uvMax.x};
    const float vs[4] = {uvMin.y, uvMin.y + uvBorder.y, uvMax.y - uvBorder.w, uvMax.y};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            // Skips cells without area, such as those of a zero border or a squeezed-out middle.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            out.AddRect(texture, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, color);
        }
    }
}

}  // namespace engine
