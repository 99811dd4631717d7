/*
 * Rasterises shapes by signed distance. Each public method supplies a bounding box and a function
 * that is negative inside its shape, and Fill turns that distance into pixel coverage, then blends
 * or erases. Results go straight into the texture's pixels, so later shapes cover earlier ones.
 */
#include "platform/ui/SpriteCanvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/Texture.h"

namespace engine {
namespace {

// Clamping t to the segment gives strokes their round caps; the tiny minimum avoids dividing by
// zero when a equals b, leaving the distance to that point.
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-9f), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

}  // namespace

SpriteCanvas::SpriteCanvas(Texture& target, int x, int y, int width, int height)
    : target_(target), x_(x), y_(y), width_(width), height_(height) {}

template <class Distance>
void SpriteCanvas::Fill(Vector2 min, Vector2 max, Color color, bool erase, Distance distance) {
    // The box is widened by a pixel for the soft edge, then clipped to the region. The region
    // itself must lie inside the texture, as nothing here clips against that.
    const int x0 = std::max(0, static_cast<int>(std::floor(min.x - 1)));
    const int y0 = std::max(0, static_cast<int>(std::floor(min.y - 1)));
    const int x1 = std::min(width_, static_cast<int>(std::ceil(max.x + 1)));
    const int y1 = std::min(height_, static_cast<int>(std::ceil(max.y + 1)));
    std::vector<uint8_t>& pixels = target_.mutablePixels();
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) {
            const float d = distance(Vector2(px + 0.5f, py + 0.5f));
            // Distance -0.5 gives full coverage, 0 gives half and 0.5 gives none.
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (coverage <= 0) continue;
            uint8_t* out = pixels.data() + (static_cast<size_t>(y_ + py) * target_.width() + (x_ + px)) * 4;
            if (erase) {
                for (int c = 0; c < 4; ++c) out[c] = static_cast<uint8_t>(std::lround(out[c] * (1 - coverage)));
                continue;
            }
            const float a = color.a * coverage;
            // Premultiplied source: white at alpha 0.5 over black adds 127.5 per channel, stored
            // as 128.
            const float src[4] = {color.r * a, color.g * a, color.b * a, a};
            for (int c = 0; c < 4; ++c) {
                const float blended = src[c] * 255.0f + out[c] * (1 - a);
                out[c] = static_cast<uint8_t>(std::clamp(std::lround(blended), 0L, 255L));
            }
        }
    }
    target_.MarkChanged();
}

void SpriteCanvas::Circle(Vector2 center, float radius, Color color) {
    Fill(center - radius, center + radius, color, false,
         [=](Vector2 p) { return glm::length(p - center) - radius; });
}

void SpriteCanvas::Ring(Vector2 center, float radius, float thickness, Color color) {
    const float outer = radius + thickness * 0.5f;
    Fill(center - outer, center + outer, color, false,
         [=](Vector2 p) { return std::abs(glm::length(p - center) - radius) - thickness * 0.5f; });
}

void SpriteCanvas::RoundedRect(Vector2 min, Vector2 max, float radius, Color color) {
    const Vector2 center = (min + max) * 0.5f;
    const Vector2 half = (max - min) * 0.5f;
    // A radius beyond half the shorter side is reduced to it, which gives a pill shape.
    radius = std::min({radius, half.x, half.y});
    Fill(min, max, color, false, [=](Vector2 p) {
        const Vector2 q = glm::abs(p - center) - half + radius;
        return glm::length(glm::max(q, Vector2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    });
}

void SpriteCanvas::Polygon(std::initializer_list<Vector2> points, Color color, float grow) {
    const std::vector<Vector2> pts(points);
    if (pts.size() < 3) return;
    Vector2 lo(1e9f), hi(-1e9f);
    for (Vector2 p : pts) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Capturing by reference works because Fill finishes with the function before returning.
    Fill(lo - grow, hi + grow, color, false, [&](Vector2 p) {
        float d = 1e9f;
        bool inside = false;
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const Vector2 a = pts[i], b = pts[j];
            d = std::min(d, SegmentDistance(p, a, b));
            // Toggles for each edge crossed to the right of p. The strict comparisons count a
            // shared vertex once and skip horizontal edges, so the division never meets zero.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
        }
        return (inside ? -d : d) - grow;
    });
}

void SpriteCanvas::Line(Vector2 a, Vector2 b, float width, Color color) {
    const float r = width * 0.5f;
    Fill(glm::min(a, b) - r, glm::max(a, b) + r, color, false,
         [=](Vector2 p) { return SegmentDistance(p, a, b) - r; });
}

void SpriteCanvas::EraseCircle(Vector2 center, float radius) {
    // The colour is ignored when erasing; all four channels fade by coverage, keeping them
    // premultiplied.
    Fill(center - radius, center + radius, Color{}, true,
         [=](Vector2 p) { return glm::length(p - center) - radius; });
}

}  // namespace engine
