#pragma once
#include "platform/core/Math.h"
#include "platform/ui/UiElement.h"

namespace engine {

enum class CanvasRenderMode { ScreenSpace, WorldSpace };
// Expand: the whole reference fits in the window (the smaller of the two ratios), and the
// canvas grows along the window's longer side. MatchWidthOrHeight: matchWidthOrHeight blends.
enum class CanvasScaleMode { Expand, MatchWidthOrHeight };

// The root of a UI tree. Screen-space canvases cover the window: they are laid out in units of
// a 1080x1920 portrait reference, so anchored edges stay at the window's edges at any size.
// By default (Expand) the scale fits the reference inside the window: a landscape window
// keeps the portrait sizes and gains width, a tall phone gains height, nothing is cut off.
// MatchWidthOrHeight scales by the window's width, height or a blend of the two
// (matchWidthOrHeight 0 = width, 1 = height). World-space canvases lie in their entity's local
// xy-plane, one canvas unit per local unit (scale the entity, e.g. by 0.01), sized by their
// RectTransform; their readable face is the one their forward (+z) points at, so a script
// turns the forward toward the camera.
class Canvas final : public UiElement {
public:
    static constexpr float kReferenceWidth = 1080;
    static constexpr float kReferenceHeight = 1920;

    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpace;
    Vector2 referenceResolution{kReferenceWidth, kReferenceHeight};
    CanvasScaleMode scaleMode = CanvasScaleMode::Expand;
    float matchWidthOrHeight = 0;
    // Higher draws later (on top) and is hit first; world canvases draw before screen ones.
    int sortingOrder = 0;

    Canvas() = default;
    Canvas(const Canvas& other);
    UiRole role() const override { return UiRole::Canvas; }

    // Canvas units to pixels for a screen of this size (screen-space canvases).
    float ScaleFactor(Vector2 screenSize) const;
    // The scale at which `reference` just fits inside a screen of this size.
    static float FitScale(Vector2 screenSize, Vector2 reference = {kReferenceWidth, kReferenceHeight});
    // The canvas's size in canvas units on a screen of this size.
    Vector2 SizeOn(Vector2 screenSize) const { return screenSize / ScaleFactor(screenSize); }

    void Fields(FieldVisitor& v) override;

protected:
    void OnAttach() override;
    void OnDetach() override;
};

}  // namespace engine
