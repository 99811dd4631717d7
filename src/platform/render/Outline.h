#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

// Draws a silhouette in a flat colour around the mesh renderers of its entity and its
// children (a slightly grown copy showing only its back faces). The colour reads back
// exactly as set; the component's enabled flag switches the effect.
class Outline : public Component {
public:
    Outline() = default;
    Outline(const Outline& other) : Component(other), color_(other.color_), width_(other.width_) {}

    const Color& outlineColor() const { return color_; }
    void SetOutlineColor(const Color& color) { color_ = color; }
    // How much the silhouette grows, as a fraction of each mesh's size.
    float outlineWidth() const { return width_; }
    void SetOutlineWidth(float width) { width_ = width; }

    void Fields(FieldVisitor& v) override;

protected:
    void OnAttach() override;
    void OnDetach() override;

private:
    Color color_{1, 1, 1, 1};
    float width_ = 0.08f;
};

}  // namespace engine
