/*
 * Draws a sprite, or a plain tinted area, as simple, filled or nine-slice quads. BuildGeometry
 * settles the texture, its coordinates and the target area first, then hands them to UiMesh or
 * ImageFill according to the type. SetNativeSize is separate: it edits the entity's RectTransform
 * and does nothing without one or without a sprite.
 */
#include "platform/ui/UiImage.h"

#include <algorithm>

#include "platform/core/Entity.h"
#include "platform/render/SpriteBatch.h"
#include "platform/render/Texture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiMesh.h"

namespace engine {

void UiImage::SetNativeSize() {
    RectTransform* rt = entity().Get<RectTransform>();
    if (!sprite || !rt) return;
    const Vector2 span = rt->anchorMax - rt->anchorMin;
    // With stretched anchors the parent's size is unknown here; only the fixed part changes.
    if (span.x == 0) rt->sizeDelta.x = sprite->size().x;
    if (span.y == 0) rt->sizeDelta.y = sprite->size().y;
}

void UiImage::BuildGeometry(const Rect& rect, Color tint, float /*pixelsPerUnit*/, UiMesh& out) {
    const uint32_t packed = SpriteBatch::PackColor(tint);
    // Without a sprite the whole white texture is used, so the tint alone gives the colour.
    const Texture& texture = sprite ? sprite->texture() : Texture::White();
    const Vector2 uvMin = sprite ? sprite->uvMin() : Vector2(0);
    const Vector2 uvMax = sprite ? sprite->uvMax() : Vector2(1);
    Rect area = rect;
    // The height checks keep both aspect divisions below from dividing by zero.
    if (preserveAspect && sprite && type != ImageType::Sliced && sprite->size().y > 0 && rect.height > 0) {
        const float spriteAspect = sprite->size().x / sprite->size().y;
        // A rect wider than the sprite loses width, otherwise height, and the rest is split
        // evenly. A square sprite in a 200 by 100 rect becomes 100 wide and moves 50 to the right.
        if (rect.width / rect.height > spriteAspect) {
            area.width = rect.height * spriteAspect;
            area.x = rect.x + (rect.width - area.width) * 0.5f;
        } else {
            area.height = rect.width / spriteAspect;
            area.y = rect.y + (rect.height - area.height) * 0.5f;
        }
    }
    switch (type) {
        case ImageType::Simple:
            out.AddRect(texture, area.min(), area.max(), uvMin, uvMax, packed);
            break;
        case ImageType::Filled:
            ImageFill::Build(texture, area, uvMin, uvMax, fillMethod, fillOrigin, fillClockwise, fillAmount, packed, out);
            break;
        case ImageType::Sliced: {
            const Vector4 border = sprite ? sprite->border() : Vector4(0);
            const Vector2 textureSize = sprite ? Vector2(texture.width(), texture.height()) : Vector2(1);
            // Divided by the whole texture's size, not the sprite's, because texture coordinates
            // span the full atlas: a 32-pixel border on a 1024-pixel texture is 0.03125.
            const Vector4 uvBorder(border.x / textureSize.x, border.y / textureSize.y, border.z / textureSize.x,
                                   border.w / textureSize.y);
            ImageFill::BuildSliced(texture, area, uvMin, uvMax, border, uvBorder, packed, out);
            break;
        }
    }
}

void UiImage::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v("type", type);
    v("fillMethod", fillMethod);
    v("fillAmount", fillAmount);
    v("fillOrigin", fillOrigin);
    v("fillClockwise", fillClockwise);
    v("preserveAspect", preserveAspect);
}

}  // namespace engine
