#pragma once
#include <vector>

#include "platform/core/WorldSystem.h"
#include "platform/render/SpriteBatch.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/GuiEvent.h"
#include "platform/ui/GuiRecorder.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/PointerSample.h"
#include "platform/ui/UiMesh.h"

namespace engine {

class Canvas;
class World;

// The world's UI: lays out canvases, routes the primary pointer to UI elements (frame step 4,
// after the input system), draws the canvases after the 3D scene (step 8) and runs the GUI
// pass. Headless (no GL context) everything but the GL drawing still runs, so the autopilot
// can press buttons. Created on first use; the app creates it at start-up so the GUI pass runs
// even in scenes without canvases.
class UiSystem : public WorldSystem {
public:
    // Drag threshold in the 1080x1920 reference, scaled as the canvases are.
    static constexpr float kReferenceDragThreshold = 10;

    explicit UiSystem(World& world);

    SystemRole role() const override { return SystemRole::Ui; }
    void ReadInput(float dt) override;
    void Draw() override;
    void GuiPass() override;

    void RegisterCanvas(Canvas* canvas);
    void UnregisterCanvas(Canvas* canvas);

    // Lays out every canvas now; routing and drawing do it themselves.
    void UpdateLayout();
    // The topmost element catching the pointer at a screen pixel (origin bottom-left), by the
    // last layout.
    Entity* Raycast(Vector2 screenPoint);
    // Routes one frame of pointer state; ReadInput calls it with the input system's pointer.
    void RoutePointer(const PointerSample& sample);
    const PointerEvent& pointerEvent() const { return router_.event(); }
    // The element holding the current press, or nullptr.
    Entity* pressedElement() const { return router_.pressed(); }
    float DragThreshold() const;

    const CanvasLayout& layout() const { return layout_; }
    // The screen-space quads of one laid-out canvas pass, in pixels (for tests and tools).
    void BuildPassGeometry(const CanvasPass& pass, UiMesh& out) const;
    // The GUI quads of the last Repaint, in GUI pixels.
    const UiMesh& guiMesh() const { return gui_.mesh(); }
    // Draw calls of the last frame's canvases and GUI (counted headless too).
    int drawCalls() const { return drawCalls_; }

private:
    void RunGuiEvent(GuiEventType type);
    void Submit(const UiMesh& mesh, const Matrix4& projection, bool depthTest);
    float PixelsPerUnit(const UiNode& node, bool world) const;

    World& world_;
    std::vector<Canvas*> canvases_;
    CanvasLayout layout_;
    PointerRouter router_;
    PointerSample sample_;
    GuiRecorder gui_;
    SpriteBatch batch_;
    mutable UiMesh mesh_;
    int drawCalls_ = 0;
};

}  // namespace engine
