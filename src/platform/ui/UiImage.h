#pragma once
#include "platform/ui/Graphic.h"
#include "platform/ui/ImageFill.h"

namespace engine {

class Sprite;

enum class ImageType { Simple, Sliced, Filled };

// A sprite (or a plain colour without one) in the element's rectangle. Filled images show the
// fillAmount (0..1) of the picture, horizontally, vertically or as a radial sweep; sliced ones
// stretch a panel around its nine-slice border.
class UiImage final : public Graphic {
public:
    const Sprite* sprite = nullptr;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1;
    // See ImageFill for the meaning per method.
    int fillOrigin = 0;
    bool fillClockwise = true;
    // Fit the sprite inside the rect keeping its aspect (simple and filled images).
    bool preserveAspect = false;

    UiImage() = default;
    UiImage(const UiImage& other) = default;

    // Sizes the element to the sprite's pixel size (its anchors are left as they are).
    void SetNativeSize();

    void BuildGeometry(const Rect& rect, Color tint, float pixelsPerUnit, UiMesh& out) override;
    void Fields(FieldVisitor& v) override;
};

}  // namespace engine
