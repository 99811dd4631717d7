#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/Rect.h"
#include "platform/ui/TextAnchor.h"

namespace engine {

class Font;
class FontAtlas;
class Texture;

// One glyph's quad in layout space (y up) and its place in the atlas.
struct GlyphQuad {
    Vector2 min{0};
    Vector2 max{0};
    Vector2 uvMin{0};
    Vector2 uvMax{0};
};

// Text laid out into a rectangle: lines split at '\n' and, when wrapping, between words that
// would cross the rectangle's width; each line aligned left, centred or right, the block placed
// at the top, middle or bottom. Text is UTF-8 (Latin-1 is drawn). The result is cached and
// recomputed only when the text or a setting changes; its buffers are reused.
class TextLayout {
public:
    // pixelSize: how tall an em is on the screen, to pick the glyph atlas.
    void Update(const Font& font, std::string_view text, float fontSize, float pixelSize, const Rect& area,
                TextAnchor alignment, bool wrap);

    // Room for a text of `chars` bytes, so laying one out does not allocate.
    void Reserve(size_t chars);
    // Rasterises the glyphs of `text` drawn `pixelSize` pixels tall now, so that laying them
    // out later (a label first shown mid-match) builds no atlas and rasterises nothing.
    static void PrepareGlyphs(const Font& font, std::string_view text, float pixelSize);

    const std::vector<GlyphQuad>& glyphs() const { return glyphs_; }
    // The atlas texture the glyphs come from (nullptr before the first Update).
    const Texture* texture() const;
    int lineCount() const { return static_cast<int>(lines_.size()); }

    // Width of the widest line without wrapping, and the height of all lines.
    static float MeasureWidth(const Font& font, std::string_view text, float fontSize);
    static float MeasureHeight(const Font& font, std::string_view text, float fontSize);

private:
    struct Line {
        size_t begin;
        size_t end;
        float width;
    };
    void BreakLines(std::string_view text, float fontSize, float maxWidth, bool wrap);
    void Emit(std::string_view text, float fontSize, const Rect& area, TextAnchor alignment);

    const Font* font_ = nullptr;
    FontAtlas* atlas_ = nullptr;
    std::string text_;
    float fontSize_ = -1;
    uint32_t atlasGeneration_ = 0;
    Rect area_;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool wrap_ = false;
    bool valid_ = false;
    std::vector<Line> lines_;
    std::vector<GlyphQuad> glyphs_;
};

}  // namespace engine
