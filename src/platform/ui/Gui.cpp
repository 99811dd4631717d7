/*
 * Static front for scripts: each call looks up the recorder of the event being run and forwards to
 * it. Outside a pass there is none, and drawing does nothing. The recorder itself decides whether
 * the event type records, so only its presence is checked here.
 */
#include "platform/ui/Gui.h"

#include "platform/render/Texture.h"
#include "platform/ui/GuiRecorder.h"
#include "platform/ui/Sprite.h"

namespace engine {

void Gui::DrawTexture(const Rect& rect, const Texture* texture, Color tint) {
    GuiRecorder* recorder = GuiRecorder::current();
    if (!recorder || !texture) return;
    recorder->DrawTexture(rect, *texture, {0, 0}, {1, 1}, tint);
}

void Gui::DrawTexture(const Rect& rect, const Sprite* sprite, Color tint) {
    GuiRecorder* recorder = GuiRecorder::current();
    if (!recorder || !sprite) return;
    recorder->DrawTexture(rect, sprite->texture(), sprite->uvMin(), sprite->uvMax(), tint);
}

void Gui::Label(const Rect& rect, std::string_view text, const GuiStyle& style) {
    if (GuiRecorder* recorder = GuiRecorder::current()) recorder->Label(rect, text, style);
}

Matrix4 Gui::matrix() {
    GuiRecorder* recorder = GuiRecorder::current();
    // Identity keeps code that saves, changes and restores the matrix working without a recorder.
    return recorder ? recorder->matrix() : Matrix4(1);
}

void Gui::SetMatrix(const Matrix4& matrix) {
    if (GuiRecorder* recorder = GuiRecorder::current()) recorder->SetMatrix(matrix);
}

}  // namespace engine
