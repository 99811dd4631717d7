/*
 * Keeps an entity's recent positions in a ring buffer and turns them into ribbon points. Record
 * drops expired points and adds new ones at the tail; AppendPoints walks from newest to oldest,
 * shading by age.
 */
#include "platform/render/TrailRenderer.h"

#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"

namespace engine {

TrailRenderer::TrailRenderer(const TrailRenderer& other)
    : Component(other),
      time(other.time),
      startWidth(other.startWidth),
      endWidth(other.endWidth),
      startColor(other.startColor),
      endColor(other.endColor),
      minVertexDistance(other.minVertexDistance) {}

void TrailRenderer::Record(double now) {
    // Points are stored in time order, so the loop can stop at the first one still young enough.
    while (count_ > 0 && now - At(0).time > time) {
        first_ = (first_ + 1) % kMaxPoints;
        --count_;
    }
    const Vector3 position = transform().position();
    if (count_ > 0 && glm::distance(At(count_ - 1).position, position) < minVertexDistance) return;
    // When full, the oldest slot is freed and reused: with first_ 5, first_ becomes 6 and the new
    // point lands in (6 + 63) % 64 = 5.
    if (count_ == kMaxPoints) {
        first_ = (first_ + 1) % kMaxPoints;
        --count_;
    }
    points_[(first_ + count_) % kMaxPoints] = {position, now};
    ++count_;
}

void TrailRenderer::AppendPoints(double now, std::vector<RibbonPoint>& out) const {
    if (count_ == 0) return;
    // Keeps the division below valid when time is 0.
    const float life = std::max(time, 1e-4f);
    auto add = [&](const Vector3& position, double t) {
        // With time 0.5, a point 0.25 s old has age 0.5 and is halfway between the start and end
        // widths.
        const float age = math::Clamp01(static_cast<float>(now - t) / life);
        out.push_back({position, math::Lerp(startWidth, endWidth, age), LerpColor(startColor, endColor, age)});
    };
    const Vector3 head = transform().position();
    add(head, now);
    for (int i = count_ - 1; i >= 0; --i) {
        // Skips a newest point that coincides with the head, which would add a segment of no
        // length.
        if (i == count_ - 1 && glm::distance(At(i).position, head) < 1e-4f) continue;
        add(At(i).position, At(i).time);
    }
}

void TrailRenderer::Fields(FieldVisitor& v) {
    v("time", time);
    v("startWidth", startWidth);
    v("endWidth", endWidth);
    v("startColor", startColor);
    v("endColor", endColor);
    v("minVertexDistance", minVertexDistance);
}

// Only active trails are registered: a car carries many trails that are off until a flight.
void TrailRenderer::OnAttach() { world().System<RenderSystem>().TrailMade(); }
void TrailRenderer::OnDetach() {
    RenderSystem& render = world().System<RenderSystem>();
    render.Unregister(*this);
    render.TrailGone();
}
void TrailRenderer::OnActiveChanged(bool active) {
    if (active) {
        world().System<RenderSystem>().Register(*this);
    } else {
        world().System<RenderSystem>().Unregister(*this);
        // Without this, switching on again elsewhere would draw a ribbon from the old place.
        Clear();
    }
}

}  // namespace engine
