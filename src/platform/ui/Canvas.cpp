#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/ui/UiSystem.h"

namespace engine {

Canvas::Canvas(const Canvas& other)
    : UiElement(other),
      renderMode(other.renderMode),
      referenceResolution(other.referenceResolution),
      scaleMode(other.scaleMode),
      matchWidthOrHeight(other.matchWidthOrHeight),
      sortingOrder(other.sortingOrder) {}

float Canvas::ScaleFactor(Vector2 screenSize) const {
    if (scaleMode == CanvasScaleMode::Expand) return FitScale(screenSize, referenceResolution);
    // Blending in log space treats halving and doubling alike, so a match of 0.5 on a window of
    // twice the reference width and half its height keeps the reference scale.
    const float w = std::log2(std::max(screenSize.x, 1.0f) / std::max(referenceResolution.x, 1.0f));
    const float h = std::log2(std::max(screenSize.y, 1.0f) / std::max(referenceResolution.y, 1.0f));
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(w + (h - w) * match);
}

float Canvas::FitScale(Vector2 screenSize, Vector2 reference) {
    return std::min(std::max(screenSize.x, 1.0f) / std::max(reference.x, 1.0f),
                    std::max(screenSize.y, 1.0f) / std::max(reference.y, 1.0f));
}

void Canvas::Fields(FieldVisitor& v) {
    v("renderMode", renderMode);
    v("referenceResolution", referenceResolution);
    v("scaleMode", scaleMode);
    v("matchWidthOrHeight", matchWidthOrHeight);
    v("sortingOrder", sortingOrder);
}

void Canvas::OnAttach() { world().System<UiSystem>().RegisterCanvas(this); }
void Canvas::OnDetach() {
    if (auto* ui = world().FindSystem<UiSystem>()) ui->UnregisterCanvas(this);
}

}  // namespace engine
