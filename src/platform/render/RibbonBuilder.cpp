/*
 * Widens each point of a polyline sideways, square to both its direction and the line to the
 * camera, and joins neighbours into triangles; Begin must set the camera and empty the list before
 * the strips are added.
 */
#include "platform/render/RibbonBuilder.h"

#include <algorithm>

namespace engine {

void RibbonBuilder::Begin(const Vector3& cameraPosition) {
    camera_ = cameraPosition;
    vertices_.clear();
}

void RibbonBuilder::AddStrip(const std::vector<RibbonPoint>& points) {
    if (points.size() < 2) return;
    Vector3 previousSide(0);
    auto sideAt = [&](size_t i) {
        // Runs from the point before to the point after, which smooths the bends; an end point
        // uses itself for the missing neighbour.
        const Vector3 along = points[std::min(i + 1, points.size() - 1)].position - points[i == 0 ? 0 : i - 1].position;
        const Vector3 side = glm::cross(along, camera_ - points[i].position);
        const float length = glm::length(side);
        // Seen end-on the strip has no width to show; keep the last good side.
        if (length > 1e-6f) previousSide = side / length;
        return previousSide * (points[i].width * 0.5f);
    };
    Vector3 sideA = sideAt(0);
    for (size_t i = 1; i < points.size(); ++i) {
        const Vector3 sideB = sideAt(i);
        const RibbonPoint& a = points[i - 1];
        const RibbonPoint& b = points[i];
        const RibbonVertex a0{a.position - sideA, a.color}, a1{a.position + sideA, a.color};
        const RibbonVertex b0{b.position - sideB, b.color}, b1{b.position + sideB, b.color};
        // Two triangles per segment, so 4 points add 18 vertices.
        vertices_.insert(vertices_.end(), {a0, a1, b1, a0, b1, b0});
        sideA = sideB;
    }
}

}  // namespace engine
