#pragma once
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/Rect.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiMesh.h"

namespace engine {

class GuiEvent;
class Texture;
struct GuiStyle;

// Collects what the scripts draw through Gui during one GUI event, as quads in GUI pixels
// (y down) with Gui::matrix applied. Only Repaint events record. Label layouts are cached by
// call order, so a pass that draws the same labels every frame lays them out once.
class GuiRecorder {
public:
    GuiRecorder();
    void Begin(GuiEvent& event);
    void End();
    // The recorder of the event being run, or nullptr outside the GUI pass.
    static GuiRecorder* current();

    GuiEvent& event() const { return *event_; }
    bool recording() const;
    const Matrix4& matrix() const { return matrix_; }
    void SetMatrix(const Matrix4& m) { matrix_ = m; }

    void DrawTexture(const Rect& rect, const Texture& texture, Vector2 uvMin, Vector2 uvMax, Color tint);
    void Label(const Rect& rect, std::string_view text, const GuiStyle& style);

    // The last Repaint's quads.
    const UiMesh& mesh() const { return mesh_; }

private:
    // Labels a pass draws (two for each off-screen car, four with colour-blind cues), made
    // with room at the start, and room for the quads of a pass drawing every off-screen car.
    static constexpr size_t kLabels = 32;
    static constexpr size_t kLabelRoom = 48;
    static constexpr size_t kQuadRoom = 256;

    GuiEvent* event_ = nullptr;
    Matrix4 matrix_{1};
    UiMesh mesh_;
    std::vector<TextLayout> labels_;
    size_t nextLabel_ = 0;
};

}  // namespace engine
