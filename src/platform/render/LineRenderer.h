#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/RibbonBuilder.h"

namespace engine {

// A camera-facing polyline through `positions` (world space, or the entity's local space
// when useWorldSpace is false), its width and colour blending from start to end.
class LineRenderer : public Component {
public:
    std::vector<Vector3> positions;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 1};
    bool useWorldSpace = true;

    LineRenderer() = default;
    LineRenderer(const LineRenderer&) = default;

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int count) { positions.resize(static_cast<size_t>(std::max(0, count))); }
    // Out-of-range indices are ignored.
    void SetPosition(int index, const Vector3& position);
    Vector3 GetPosition(int index) const;

    // Appends the line's points in world space to `out`.
    void AppendPoints(std::vector<RibbonPoint>& out) const;

    void Fields(FieldVisitor& v) override;

protected:
    void OnAttach() override;
    void OnDetach() override;
};

}  // namespace engine
