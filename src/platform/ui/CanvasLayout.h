#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/Rect.h"

namespace engine {

class Camera;
class Canvas;
class Entity;
class Graphic;

// A graphic as laid out this frame: its rect in element space, element space to target space
// (screen pixels, or world space on world canvases), and its CanvasGroup alpha.
struct UiNode {
    Graphic* graphic = nullptr;
    Entity* entity = nullptr;
    Matrix4 toTarget{1};
    Rect rect;
    float alpha = 1;
    bool raycast = false;
};

// The nodes of one canvas, in draw order.
struct CanvasPass {
    Canvas* canvas = nullptr;
    bool world = false;
    size_t first = 0;
    size_t count = 0;
};

// Walks the active canvases' trees once: lays out every RectTransform, applies slider values
// and button states, multiplies group alphas, and lists the graphics in draw order (world
// canvases first, then screen canvases by sortingOrder; within a canvas, hierarchy order).
// The lists are valid until the next Run and only within the frame (they hold raw pointers).
class CanvasLayout {
public:
    // Deeper UI trees are cut off (with a warning) rather than recursing without bound.
    static constexpr int kMaxDepth = 64;

    void Run(const std::vector<Canvas*>& canvases, Vector2 screenSize);
    const std::vector<UiNode>& nodes() const { return nodes_; }
    const std::vector<CanvasPass>& passes() const { return passes_; }

    // The topmost raycast target under a screen pixel (origin bottom-left); world canvases are
    // hit through `camera` (none: they are skipped).
    Entity* Raycast(Vector2 screenPoint, const Camera* camera) const;

private:
    void Visit(Entity& entity, const Matrix4& toTarget, const Rect& rect, float alpha, bool raycasts, bool world,
               int depth);
    void VisitChildren(Entity& entity, const Matrix4& toTarget, const Rect& rect, float alpha, bool raycasts,
                       bool world, int depth);
    void VisitCanvas(Canvas& canvas, Vector2 screenSize);
    // Lists the entity's active graphics as nodes, in component order.
    void AddGraphics(Entity& entity, const Matrix4& toTarget, const Rect& rect, float alpha, bool raycasts);
    // Room for every graphic under the canvases, shown or not, so a panel or a pop-up showing
    // up in the match does not grow the lists. Counted again when the canvases change.
    void MakeRoom(const std::vector<Canvas*>& canvases);

    size_t canvasesCounted_ = 0;
    std::vector<Canvas*> order_;
    std::vector<UiNode> nodes_;
    std::vector<CanvasPass> passes_;
    bool warnedDepth_ = false;
};

}  // namespace engine
