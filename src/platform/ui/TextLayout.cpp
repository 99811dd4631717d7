/*
 * Breaks UTF-8 text into lines and places one textured quad per visible glyph. Update first
 * compares its inputs with the cached ones; on a difference BreakLines fills lines_ with byte
 * ranges and widths, and Emit walks those ranges to fill glyphs_. Both read font_, and Emit also
 * reads atlas_, so Update sets these first. Measuring and breaking add up the same advances and
 * kerning.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Font.h"
#include "platform/ui/FontAtlas.h"

namespace engine {
namespace {

// Decodes the UTF-8 character at `i` and moves past it; malformed bytes read as '?'.
uint32_t NextCodepoint(std::string_view s, size_t& i) {
    const auto lead = static_cast<uint8_t>(s[i++]);
    if (lead < 0x80) return lead;
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0) return '?';
    // The mask keeps the lead byte's payload bits. For C3 A9: 0xC3 & 0x1F = 3, then (3 << 6) |
    // 0x29 = 0xE9.
    uint32_t c = lead & (0x3F >> extra);
    for (; extra > 0; --extra) {
        // The byte that breaks the sequence is not consumed, so a '\n' after a cut-off character
        // still ends its line.
        if (i >= s.size() || (static_cast<uint8_t>(s[i]) & 0xC0) != 0x80) return '?';
        c = (c << 6) | (static_cast<uint8_t>(s[i++]) & 0x3F);
    }
    return c;
}

// `begin` and `end` are byte offsets that must fall between characters. The first character gets
// no kerning, as a `previous` of 0 means there is none.
float SpanWidth(const Font& font, std::string_view text, size_t begin, size_t end, float size) {
    float width = 0;
    uint32_t previous = 0;
    for (size_t i = begin; i < end;) {
        const uint32_t c = NextCodepoint(text, i);
        width += font.Advance(c, size) + (previous ? font.Kerning(previous, c, size) : 0.0f);
        previous = c;
    }
    return width;
}

// Row and Column rely on the enumerators' order, three per row: MiddleRight is 5, so row 1, column
// 2.
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }
int Column(TextAnchor a) { return static_cast<int>(a) % 3; }

}  // namespace

const Texture* TextLayout::texture() const { return atlas_ ? &atlas_->texture() : nullptr; }

float TextLayout::MeasureWidth(const Font& font, std::string_view text, float fontSize) {
    float widest = 0;
    size_t lineStart = 0;
    // Runs one step past the last byte so that the final line, which has no '\n', is measured too.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n') {
            widest = std::max(widest, SpanWidth(font, text, lineStart, i, fontSize));
            lineStart = i + 1;
        }
    }
    return widest;
}

float TextLayout::MeasureHeight(const Font& font, std::string_view text, float fontSize) {
    const auto lines = 1 + std::count(text.begin(), text.end(), '\n');
    return static_cast<float>(lines) * font.LineHeight(fontSize);
}

void TextLayout::Reserve(size_t chars) {
    text_.reserve(chars);
    glyphs_.reserve(chars);
    // A line holds a word at least.
    lines_.reserve(chars / 2 + 1);
}

void TextLayout::PrepareGlyphs(const Font& font, std::string_view text, float pixelSize) {
    FontAtlas& atlas = font.AtlasFor(pixelSize);
    for (size_t i = 0; i < text.size();) atlas.Glyph(NextCodepoint(text, i));
}

void TextLayout::Update(const Font& font, std::string_view text, float fontSize, float pixelSize, const Rect& area,
                        TextAnchor alignment, bool wrap) {
    FontAtlas& atlas = font.AtlasFor(pixelSize);
    // The generation is part of the key because the atlas can grow for another text, which leaves
    // the cached texture coordinates stale.
    if (valid_ && font_ == &font && atlas_ == &atlas && atlasGeneration_ == atlas.generation() &&
        fontSize_ == fontSize && area_ == area && alignment_ == alignment && wrap_ == wrap && text_ == text) {
        return;
    }
    font_ = &font;
    atlas_ = &atlas;
    text_.assign(text);
    fontSize_ = fontSize;
    area_ = area;
    alignment_ = alignment;
    wrap_ = wrap;
    BreakLines(text, fontSize, area.width, wrap);
    Emit(text, fontSize, area, alignment);
    // Emitting may have added glyphs and grown the atlas, moving earlier glyphs' coordinates.
    if (atlas.generation() != atlasGeneration_) {
        atlasGeneration_ = atlas.generation();
        Emit(text, fontSize, area, alignment);
    }
    valid_ = true;
}

void TextLayout::BreakLines(std::string_view text, float size, float maxWidth, bool wrap) {
    const Font& font = *font_;
    lines_.clear();
    size_t lineStart = 0;
    float lineWidth = 0;
    size_t lastSpace = std::string_view::npos;
    float widthAtSpace = 0;
    uint32_t previous = 0;
    for (size_t i = 0; i < text.size();) {
        const size_t at = i;
        const uint32_t c = NextCodepoint(text, i);
        if (c == '\n') {
            lines_.push_back({lineStart, at, lineWidth});
            lineStart = i;
            lineWidth = 0;
            lastSpace = std::string_view::npos;
            previous = 0;
            continue;
        }
        const float advance = font.Advance(c, size) + (previous ? font.Kerning(previous, c, size) : 0.0f);
        // Breaks at the last space once a character would cross the width. With 10-wide characters
        // and a width of 60, the last letter of "aaa bbb" makes 70, so the line ends after "aaa"
        // at 30 and "bb" is measured again as 20. A word with no space before it on its line runs
        // over the edge.
        if (wrap && c != ' ' && lineWidth + advance > maxWidth && lastSpace != std::string_view::npos) {
            lines_.push_back({lineStart, lastSpace, widthAtSpace});
            // Skips the space itself, which belongs to neither line.
            lineStart = lastSpace + 1;
            lastSpace = std::string_view::npos;
            lineWidth = SpanWidth(font, text, lineStart, at, size);
            previous = 0;
        }
        if (c == ' ') {
            lastSpace = at;
            // Width before the space, so a trailing space does not shift centred or right-aligned
            // lines.
            widthAtSpace = lineWidth;
        }
        lineWidth += advance;
        previous = c;
    }
    // Pushed even when empty, so empty text has one line and a trailing '\n' adds one, as
    // MeasureHeight counts them.
    lines_.push_back({lineStart, text.size(), lineWidth});
}

void TextLayout::Emit(std::string_view text, float size, const Rect& area, TextAnchor alignment) {
    const Font& font = *font_;
    glyphs_.clear();
    const float lineHeight = font.LineHeight(size);
    const float total = lineHeight * static_cast<float>(lines_.size());
    const int row = Row(alignment);
    // y points up, so the block hangs down from its top. For y 0, height 100 and a total of 40 the
    // top is at 100, 70 or 40 for the three rows.
    const float blockTop = row == 0 ? area.y + area.height : row == 1 ? area.y + (area.height + total) * 0.5f : area.y + total;
    // Turns atlas pixels into layout units: 30-unit text from a 60-pixel atlas is scaled by 0.5.
    const float scale = size / static_cast<float>(atlas_->pixelSize());
    float baseline = blockTop - font.Ascent(size);
    for (const Line& line : lines_) {
        const int column = Column(alignment);
        float pen = column == 0 ? area.x : column == 1 ? area.x + (area.width - line.width) * 0.5f
                                                       : area.x + area.width - line.width;
        uint32_t previous = 0;
        for (size_t i = line.begin; i < line.end;) {
            const uint32_t c = NextCodepoint(text, i);
            if (previous) pen += font.Kerning(previous, c, size);
            const AtlasGlyph& g = atlas_->Glyph(c);
            // Glyphs with an empty box, such as a blank, add no quad but still move the pen.
            if (g.max.x > g.min.x) {
                glyphs_.push_back({{pen + g.min.x * scale, baseline + g.min.y * scale},
                                   {pen + g.max.x * scale, baseline + g.max.y * scale}, g.uvMin, g.uvMax});
            }
            pen += font.Advance(c, size);
            previous = c;
        }
        baseline -= lineHeight;
    }
}

}  // namespace engine
