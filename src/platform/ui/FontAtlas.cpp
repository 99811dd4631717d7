/*
 * Glyphs are rasterised on first request and packed left to right in rows, in a texture that
 * doubles in height when it runs out. Glyph gets a spot from Reserve, copies the bitmap there and
 * derives texture coordinates from the size the texture has at that moment. When Reserve grows the
 * texture it rescales the coordinates of the glyphs already placed and raises the generation
 * count.
 */
#include "platform/ui/FontAtlas.h"

#include <algorithm>

#include "platform/ui/Font.h"

namespace engine {
namespace {
constexpr int kMaxAtlasHeight = 4096;
constexpr int kPadding = 2;

int AtlasWidth(int pixelSize) { return std::clamp(pixelSize * 12, 256, 2048); }
}  // namespace

FontAtlas::FontAtlas(const Font& font, int pixelSize)
    : font_(font), pixelSize_(pixelSize), texture_(AtlasWidth(pixelSize), std::max(64, pixelSize * 2)) {}

bool FontAtlas::Reserve(int width, int height, int& x, int& y) {
    // Growth adds height only, so a glyph too wide for the texture can never fit.
    if (width + 2 * kPadding > texture_.width()) return false;
    if (cursorX_ + width + kPadding > texture_.width()) {
        cursorX_ = 1;
        cursorY_ += rowHeight_ + kPadding;
        rowHeight_ = 0;
    }
    while (cursorY_ + height + kPadding > texture_.height()) {
        if (texture_.height() >= kMaxAtlasHeight) return false;
        const float oldHeight = static_cast<float>(texture_.height());
        texture_.Resize(texture_.width(), std::min(texture_.height() * 2, kMaxAtlasHeight));
        const float ratio = oldHeight / static_cast<float>(texture_.height());
        // Coordinates are fractions of the height: growing from 64 to 128 turns 0.5 into 0.25,
        // which is still row 32.
        for (AtlasGlyph& g : glyphs_) {
            g.uvMin.y *= ratio;
            g.uvMax.y *= ratio;
        }
        ++generation_;
    }
    x = cursorX_;
    y = cursorY_;
    cursorX_ += width + kPadding;
    rowHeight_ = std::max(rowHeight_, height);
    return true;
}

const AtlasGlyph& FontAtlas::Glyph(uint32_t codepoint) {
    if (codepoint >= glyphs_.size()) codepoint = '?';
    AtlasGlyph& glyph = glyphs_[codepoint];
    if (glyph.loaded) return glyph;
    // Set before the steps that can fail, so a blank glyph or one that does not fit is not
    // rasterised again at every request.
    glyph.loaded = true;
    int width = 0, height = 0, xOffset = 0, yOffset = 0;
    if (!font_.Rasterize(codepoint, pixelSize_, scratch_, width, height, xOffset, yOffset) || width == 0) return glyph;
    int x = 0, y = 0;
    if (!Reserve(width, height, x, y)) return glyph;
    // The bitmap comes top row first; texture rows go bottom to top.
    std::vector<uint8_t>& pixels = texture_.mutablePixels();
    for (int row = 0; row < height; ++row) {
        const int textureRow = y + (height - 1 - row);
        uint8_t* out = pixels.data() + (static_cast<size_t>(textureRow) * texture_.width() + x) * 4;
        const uint8_t* in = scratch_.data() + static_cast<size_t>(row) * width;
        for (int col = 0; col < width; ++col) std::fill_n(out + col * 4, 4, in[col]);
    }
    texture_.MarkChanged();
    // Flips to y up: yOffset -10 with height 12 gives -2 to 10, two pixels below the baseline.
    glyph.min = {static_cast<float>(xOffset), static_cast<float>(-(yOffset + height))};
    glyph.max = {static_cast<float>(xOffset + width), static_cast<float>(-yOffset)};
    const Vector2 size(texture_.width(), texture_.height());
    glyph.uvMin = Vector2(x, y) / size;
    glyph.uvMax = Vector2(x + width, y + height) / size;
    return glyph;
}

}  // namespace engine
