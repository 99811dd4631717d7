/*
 * Derives a sprite's UV corners once, at construction: pixels 64 to 128 of a 256-pixel-wide
 * texture become 0.25 to 0.5.
 */
#include "platform/ui/Sprite.h"

#include "platform/render/Texture.h"

namespace engine {

Sprite::Sprite(std::string name, const Texture& texture, Rect pixelRect, Vector4 border)
    : name_(std::move(name)), texture_(&texture), pixelRect_(pixelRect), border_(border) {
    const Vector2 textureSize(static_cast<float>(texture.width()), static_cast<float>(texture.height()));
    uvMin_ = pixelRect.min() / textureSize;
    uvMax_ = pixelRect.max() / textureSize;
}

}  // namespace engine
