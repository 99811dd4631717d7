#pragma once
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/RibbonBuilder.h"

namespace engine {

// A fading ribbon behind a moving entity: a point is recorded each frame the entity has
// moved minVertexDistance, and points older than `time` seconds drop off. A disabled trail
// records and draws nothing. Keeps at most kMaxPoints points (the oldest go first).
class TrailRenderer final : public Component {
public:
    static constexpr int kMaxPoints = 64;

    float time = 0.5f;
    float startWidth = 0.25f;
    float endWidth = 0.0f;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};
    float minVertexDistance = 0.1f;

    TrailRenderer() = default;
    // Copies the settings, not the recorded points.
    TrailRenderer(const TrailRenderer& other);

    // Forgets the recorded points (after a teleport, so no ribbon spans the jump).
    void Clear() { count_ = 0; }
    int positionCount() const { return count_; }

    // Called by the render system once a frame with the game clock.
    void Record(double now);
    // Appends the ribbon, newest point at the entity, to `out`.
    void AppendPoints(double now, std::vector<RibbonPoint>& out) const;

    void Fields(FieldVisitor& v) override;

protected:
    void OnAttach() override;
    void OnDetach() override;
    void OnActiveChanged(bool active) override;

private:
    struct Point {
        Vector3 position;
        double time;
    };
    const Point& At(int i) const { return points_[(first_ + i) % kMaxPoints]; }

    std::array<Point, kMaxPoints> points_{};
    int first_ = 0;
    int count_ = 0;
};

}  // namespace engine
