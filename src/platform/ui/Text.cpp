/*
 * Turns a label's string into glyph quads: BuildGeometry hands the settings to the cached
 * TextLayout, then copies its glyphs into the mesh with one tint. The preferred sizes are measured
 * apart from that cache and ignore wrapping.
 */
#include "platform/ui/Text.h"

#include <algorithm>

#include "platform/render/SpriteBatch.h"
#include "platform/ui/Font.h"
#include "platform/ui/UiMesh.h"

namespace engine {

Text::Text() { raycastTarget = false; }

// layout_ is left out, so a copy starts with no cached glyphs and lays itself out on its first
// build.
Text::Text(const Text& other)
    : Graphic(other), text(other.text), fontSize(other.fontSize), alignment(other.alignment), wrap(other.wrap),
      font(other.font) {}

const Font& Text::GetFont() const { return font ? *font : Font::Default(); }

float Text::PreferredWidth() const {
    return TextLayout::MeasureWidth(GetFont(), text, static_cast<float>(std::max(fontSize, 0)));
}

float Text::PreferredHeight() const {
    return TextLayout::MeasureHeight(GetFont(), text, static_cast<float>(std::max(fontSize, 0)));
}

void Text::BuildGeometry(const Rect& rect, Color tint, float pixelsPerUnit, UiMesh& out) {
    if (text.empty() || fontSize <= 0) return;
    const auto size = static_cast<float>(fontSize);
    // 40 units at 1.5 pixels per unit asks for a 60-pixel atlas, while the quads stay in canvas
    // units.
    layout_.Update(GetFont(), text, size, size * pixelsPerUnit, rect, alignment, wrap);
    const Texture* texture = layout_.texture();
    if (!texture) return;
    const uint32_t packed = SpriteBatch::PackColor(tint);
    for (const GlyphQuad& g : layout_.glyphs()) out.AddRect(*texture, g.min, g.max, g.uvMin, g.uvMax, packed);
}

void Text::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v("text", text);
    v("fontSize", fontSize);
    v("alignment", alignment);
    v("wrap", wrap);
}

}  // namespace engine
