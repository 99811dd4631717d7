#include "platform/ui/GuiRecorder.h"

#include "platform/render/SpriteBatch.h"
#include "platform/ui/Font.h"
#include "platform/ui/GuiEvent.h"
#include "platform/ui/GuiStyle.h"

namespace engine {
namespace {
GuiRecorder* g_current = nullptr;
}

GuiRecorder* GuiRecorder::current() { return g_current; }

void GuiRecorder::Begin(GuiEvent& event) {
    event_ = &event;
    matrix_ = Matrix4(1);
    if (event.type() == GuiEventType::Repaint) {
        mesh_.Clear();
        nextLabel_ = 0;
    }
    g_current = this;
}

void GuiRecorder::End() {
    g_current = nullptr;
    event_ = nullptr;
}

bool GuiRecorder::recording() const { return event_ && event_->type() == GuiEventType::Repaint; }

void GuiRecorder::DrawTexture(const Rect& rect, const Texture& texture, Vector2 uvMin, Vector2 uvMax, Color tint) {
    if (!recording()) return;
    const size_t first = mesh_.quads().size();
    // GUI rects grow downwards while textures are stored bottom row first: the rect's top
    // edge takes the texture's top.
    mesh_.AddRect(texture, rect.min(), rect.max(), {uvMin.x, uvMax.y}, {uvMax.x, uvMin.y},
                  SpriteBatch::PackColor(tint));
    mesh_.Transform(first, matrix_);
}

GuiRecorder::GuiRecorder() : labels_(kLabels) {
    mesh_.Reserve(kQuadRoom);
    for (TextLayout& layout : labels_) layout.Reserve(kLabelRoom);
}

void GuiRecorder::Label(const Rect& rect, std::string_view text, const GuiStyle& style) {
    if (!recording() || text.empty() || style.fontSize <= 0) return;
    if (nextLabel_ == labels_.size()) {
        // A label's text changes from frame to frame (a distance, a name): room for a long one
        // now keeps the next from growing it.
        labels_.emplace_back().Reserve(kLabelRoom);
    }
    TextLayout& layout = labels_[nextLabel_++];
    const Font& font = style.font ? *style.font : Font::Default();
    const auto size = static_cast<float>(style.fontSize);
    // Text lays out with y up: lay out in the rect mirrored about y = 0, then mirror back.
    const Rect flipped{rect.x, -(rect.y + rect.height), rect.width, rect.height};
    const float pixelScale = glm::length(Vector3(matrix_[1]));
    layout.Update(font, text, size, size * pixelScale, flipped, style.alignment, style.wordWrap);
    const Texture* texture = layout.texture();
    if (!texture) return;
    const size_t first = mesh_.quads().size();
    const uint32_t color = SpriteBatch::PackColor(style.textColor);
    for (const GlyphQuad& g : layout.glyphs()) {
        mesh_.AddRect(*texture, {g.min.x, -g.min.y}, {g.max.x, -g.max.y}, g.uvMin, g.uvMax, color);
    }
    mesh_.Transform(first, matrix_);
}

}  // namespace engine
