#pragma once
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/TextLayout.h"

namespace engine {

class Font;

// A text label. fontSize is the em size in canvas units. Without wrapping, lines run past
// the rectangle's sides as the alignment pushes them. Labels do not catch the pointer unless
// raycastTarget is set.
class Text final : public Graphic {
public:
    std::string text;
    int fontSize = 40;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = false;
    // nullptr: the default font.
    const Font* font = nullptr;

    Text();
    Text(const Text& other);

    // The width the text needs on one line per '\n'-separated line, in canvas units.
    float PreferredWidth() const;
    float PreferredHeight() const;
    const Font& GetFont() const;

    void BuildGeometry(const Rect& rect, Color tint, float pixelsPerUnit, UiMesh& out) override;
    void Fields(FieldVisitor& v) override;

private:
    TextLayout layout_;
};

}  // namespace engine
