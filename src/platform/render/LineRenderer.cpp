/*
 * Turns the stored positions into world-space ribbon points with blended width and colour, and
 * keeps the line registered with the RenderSystem while attached. The positions themselves are not
 * among the visited fields.
 */
#include "platform/render/LineRenderer.h"

#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"

namespace engine {

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index >= 0 && index < positionCount()) positions[index] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions[index] : Vector3(0);
}

void LineRenderer::AppendPoints(std::vector<RibbonPoint>& out) const {
    const size_t n = positions.size();
    for (size_t i = 0; i < n; ++i) {
        // The blend goes by point index, not by distance: 5 points get 0, 0.25, 0.5, 0.75 and 1
        // however they are spaced. A single point takes the start values, which avoids dividing by
        // zero.
        const float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
        const Vector3 p = useWorldSpace ? positions[i] : transform().TransformPoint(positions[i]);
        out.push_back({p, math::Lerp(startWidth, endWidth, t), LerpColor(startColor, endColor, t)});
    }
}

void LineRenderer::Fields(FieldVisitor& v) {
    v("startWidth", startWidth);
    v("endWidth", endWidth);
    v("startColor", startColor);
    v("endColor", endColor);
    v("useWorldSpace", useWorldSpace);
}

void LineRenderer::OnAttach() { world().System<RenderSystem>().Register(*this); }
void LineRenderer::OnDetach() { world().System<RenderSystem>().Unregister(*this); }

}  // namespace engine
