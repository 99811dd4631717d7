#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace engine {

class Font;

// Placement of one rasterised glyph: its quad relative to the pen on the baseline (y up), in
// atlas pixels, and where it sits in the atlas texture.
struct AtlasGlyph {
    bool loaded = false;
    Vector2 min{0};
    Vector2 max{0};
    Vector2 uvMin{0};
    Vector2 uvMax{0};
};

// The glyphs of one font at one pixel size, packed in rows into a texture that grows as
// glyphs are added (up to a fixed limit; beyond it glyphs are left out and drawn as nothing).
// Covers Latin-1; other characters draw as '?'.
class FontAtlas {
public:
    FontAtlas(const Font& font, int pixelSize);

    int pixelSize() const { return pixelSize_; }
    const Texture& texture() const { return texture_; }
    // Changes when the texture grows, which moves every glyph's texture coordinates.
    uint32_t generation() const { return generation_; }
    // Rasterises the glyph on first use.
    const AtlasGlyph& Glyph(uint32_t codepoint);

private:
    bool Reserve(int width, int height, int& x, int& y);

    const Font& font_;
    int pixelSize_;
    Texture texture_;
    std::array<AtlasGlyph, 256> glyphs_{};
    int cursorX_ = 1;
    int cursorY_ = 1;
    int rowHeight_ = 0;
    uint32_t generation_ = 0;
    std::vector<uint8_t> scratch_;
};

}  // namespace engine
