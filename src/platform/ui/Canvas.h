#pragma once
#include "platform/core/Math.h"
#include "platform/ui/UiElement.h"

namespace engine {

enum class CanvasRenderMode { ScreenSpace, WorldSpace };

// The root of a UI tree. Screen-space canvases cover the window: they are laid out in units of
// a 1080x1920 portrait reference, scaled by the window's width, height or a blend of the two
// (matchWidthOrHeight 0 = width, 1 = height), so anchored edges stay at the window's edges
// at any size. World-space canvases lie in their entity's local xy-plane, one canvas unit per
// local unit (scale the entity, e.g. by 0.01), sized by their RectTransform; their readable face
// is the one their forward (+z) points at, so a script turns the forward toward the camera.
class Canvas final : public UiElement {
public:
    static constexpr float kReferenceWidth = 1080;
    static constexpr float kReferenceHeight = 1920;

    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpace;
    Vector2 referenceResolution{kReferenceWidth, kReferenceHeight};
    float matchWidthOrHeight = 0;
    // Higher draws later (on top) and is hit first; world canvases draw before screen ones.
    int sortingOrder = 0;

    Canvas() = default;
    Canvas(const Canvas& other);
    UiRole role() const override { return UiRole::Canvas; }

    // Canvas units to pixels for a screen of this size (screen-space canvases).
    float ScaleFactor(Vector2 screenSize) const;
    // The canvas's size in canvas units on a screen of this size.
    Vector2 SizeOn(Vector2 screenSize) const { return screenSize / ScaleFactor(screenSize); }

    void Fields(FieldVisitor& v) override;

protected:
    void OnAttach() override;
    void OnDetach() override;
};

}  // namespace engine
