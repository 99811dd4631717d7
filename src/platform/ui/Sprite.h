#pragma once
#include <string>

#include "platform/core/Math.h"
#include "platform/ui/Rect.h"

namespace engine {

class Texture;

// A picture: a pixel rectangle of a texture, with an optional nine-slice border (left,
// bottom, right, top, in pixels) for panels that stretch without stretching their corners.
// Does not own its texture; sprites of the SpriteLibrary live as long as the process.
class Sprite {
public:
    Sprite(std::string name, const Texture& texture, Rect pixelRect, Vector4 border = Vector4(0));

    const std::string& name() const { return name_; }
    const Texture& texture() const { return *texture_; }
    const Rect& pixelRect() const { return pixelRect_; }
    // Native size in pixels (one pixel is one canvas unit at native size).
    Vector2 size() const { return pixelRect_.size(); }
    const Vector4& border() const { return border_; }
    Vector2 uvMin() const { return uvMin_; }
    Vector2 uvMax() const { return uvMax_; }

private:
    std::string name_;
    const Texture* texture_;
    Rect pixelRect_;
    Vector4 border_;
    Vector2 uvMin_;
    Vector2 uvMax_;
};

}  // namespace engine
