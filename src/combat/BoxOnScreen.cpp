/*
 * Answers in steps of rising cost: a corner at or behind the camera plane means yes, a bounding
 * rectangle clear of the screen means no, and only then is the hull built and its sides tried.
 */
#include "combat/BoxOnScreen.h"

#include <algorithm>
#include <array>

namespace game {

namespace {

using engine::Vector2;

// Clip w at or below this: the corner lies at or behind the camera plane.
constexpr float kLeastW = 1e-4f;

// Positive when o, a, b turn left, negative when right, zero in line: (0,0), (1,0), (0,1) gives 1.
float Cross(const Vector2& o, const Vector2& a, const Vector2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

}  // namespace

bool BoxOnScreen::Test(const engine::Bounds& local, const engine::Matrix4& localToClip) {
    std::array<Vector2, 8> points;
    for (int i = 0; i < 8; ++i) {
        const engine::Vector3 sign(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f);
        const engine::Vector4 clip = localToClip * engine::Vector4(local.center + local.extents * sign, 1);
        // Must come before the divide, which has no meaningful result for such a w.
        if (clip.w <= kLeastW) return true;
        points[i] = Vector2(clip.x, clip.y) / clip.w;
    }
    Vector2 lo = points[0], hi = points[0];
    for (const Vector2& p : points) lo = glm::min(lo, p), hi = glm::max(hi, p);
    if (hi.x < -1 || lo.x > 1 || hi.y < -1 || lo.y > 1) return false;

    // The hull, counter-clockwise (the monotone chain).
    std::sort(points.begin(), points.end(),
              [](const Vector2& a, const Vector2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::array<Vector2, 16> hull;
    int n = 0;
    for (const Vector2& p : points) {
        while (n >= 2 && Cross(hull[n - 2], hull[n - 1], p) <= 0) --n;
        hull[n++] = p;
    }
    // Keeps the upper chain from popping the finished lower one; it starts at 6 because points[7]
    // already ends that chain.
    const int lower = n + 1;
    for (int i = 6; i >= 0; --i) {
        while (n >= lower && Cross(hull[n - 2], hull[n - 1], points[i]) <= 0) --n;
        hull[n++] = points[i];
    }
    // The upper chain ends on the starting point again.
    --n;
    // A side with every screen corner beyond it separates the two.
    const Vector2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < n; ++i) {
        const Vector2& a = hull[i];
        const Vector2& b = hull[(i + 1) % n];
        // The hull's inside lies left of each side, so negative is outside.
        const bool beyond = std::all_of(std::begin(corners), std::end(corners),
                                        [&](const Vector2& c) { return Cross(a, b, c) < 0; });
        if (beyond) return false;
    }
    return true;
}

}  // namespace game
