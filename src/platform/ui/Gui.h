#pragma once
#include <string_view>

#include "platform/core/Math.h"
#include "platform/ui/GuiStyle.h"
#include "platform/ui/Rect.h"

namespace engine {

class Sprite;
class Texture;

// Immediate-mode drawing for OnGuiPass. Calls draw only while the current GUI event is a
// Repaint (see GuiEvent) and are ignored elsewhere. Rects are GUI pixels: origin top left,
// y down, (x, y) the top-left corner. Everything drawn is transformed by `matrix` (identity at
// the start of every event), e.g. a rotation about a pivot.
class Gui {
public:
    // Stretches the texture (or sprite) over the rect, alpha-blended and tinted.
    static void DrawTexture(const Rect& rect, const Texture* texture, Color tint = Color{});
    static void DrawTexture(const Rect& rect, const Sprite* sprite, Color tint = Color{});
    static void Label(const Rect& rect, std::string_view text, const GuiStyle& style = GuiStyle{});

    static Matrix4 matrix();
    static void SetMatrix(const Matrix4& matrix);
};

}  // namespace engine
