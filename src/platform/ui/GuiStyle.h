#pragma once
#include "platform/core/Math.h"
#include "platform/ui/TextAnchor.h"

namespace engine {

class Font;

// How a GUI label is drawn. fontSize in pixels.
struct GuiStyle {
    int fontSize = 16;
    Color textColor{1, 1, 1, 1};
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;
    // nullptr: the default font.
    const Font* font = nullptr;
};

}  // namespace engine
