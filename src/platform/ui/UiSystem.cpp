/*
 * Runs the UI's part of a frame. ReadInput lays out the canvases and routes the pointer against
 * that layout; Draw lays them out again and submits one mesh per canvas pass; GuiPass replays the
 * same pointer sample as GUI events and submits what they recorded. The stages share layout_,
 * sample_ and the router's event, so input has to be read before the GUI pass. Draw also resets
 * the draw call count that GuiPass adds to.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"

namespace engine {
namespace {

Vector2 ScreenSize() { return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Screen canvases keep some depth for elements turned out of their plane.
constexpr float kDepthRange = 10000;

}  // namespace

// The default font is read here, at set-up, not by the first label of a match.
UiSystem::UiSystem(World& world) : world_(world) { Font::Default(); }

// Registering a canvas twice has no effect, so it is laid out once. The pointers are not owned; a
// canvas must be unregistered before it dies.
void UiSystem::RegisterCanvas(Canvas* canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}

void UiSystem::UnregisterCanvas(Canvas* canvas) {
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), canvas), canvases_.end());
}

void UiSystem::UpdateLayout() { layout_.Run(canvases_, ScreenSize()); }

Entity* UiSystem::Raycast(Vector2 screenPoint) { return layout_.Raycast(screenPoint, Camera::main()); }

float UiSystem::DragThreshold() const {
    // Never below one pixel, however small the screen: a scale of 0.5 gives 5 pixels, a scale of
    // 0.05 gives 1.
    return std::max(1.0f, kReferenceDragThreshold * Canvas::FitScale(ScreenSize()));
}

void UiSystem::ReadInput(float) {
    PointerSample sample;
    // Without an input system the pointer rests at its last position with no button down.
    sample.position = sample_.position;
    if (const InputSystem* input = world_.FindSystem<InputSystem>()) {
        const PointerTracker& pointer = input->pointer();
        sample = {pointer.position(), pointer.pressed(), pointer.held(), pointer.released()};
    }
    // Must come before routing, as Raycast tests against the last layout.
    UpdateLayout();
    RoutePointer(sample);
}

void UiSystem::RoutePointer(const PointerSample& sample) {
    // Kept for GuiPass, which builds its events from it later in the frame.
    sample_ = sample;
    router_.Process(sample, Raycast(sample.position), DragThreshold());
}

float UiSystem::PixelsPerUnit(const UiNode& node, bool world) const {
    // Column 1 is the node's y axis in the target space, so its length is the vertical scale.
    const float scale = glm::length(Vector3(node.toTarget[1]));
    if (!world) return scale;
    const Camera* camera = Camera::main();
    if (!camera) return 1;
    // A world unit at the node's distance covers this many pixels vertically.
    const float distance = std::max(camera->WorldToScreenPoint(Vector3(node.toTarget[3])).z, camera->nearClip);
    const float fov = std::clamp(camera->VerticalFieldOfView(), 1.0f, 179.0f) * math::kDegToRad;
    // With a 60 degree view, a node 10 away and a 1920-pixel screen, one world unit covers 1920 /
    // (20 * 0.577), about 166 pixels.
    return scale * ScreenSize().y / (2.0f * distance * std::tan(fov * 0.5f));
}

void UiSystem::BuildPassGeometry(const CanvasPass& pass, UiMesh& out) const {
    for (size_t i = pass.first; i < pass.first + pass.count; ++i) {
        const UiNode& node = layout_.nodes()[i];
        Color tint = Multiply(node.graphic->color, node.graphic->stateTint());
        tint.a *= node.alpha;
        if (tint.a <= 0) continue;
        // Remembers where this node's quads start, so that Transform leaves earlier nodes' quads
        // alone.
        const size_t first = out.quads().size();
        node.graphic->BuildGeometry(node.rect, tint, PixelsPerUnit(node, pass.world), out);
        out.Transform(first, node.toTarget);
    }
}

void UiSystem::Submit(const UiMesh& mesh, const Matrix4& projection, bool depthTest) {
    batch_.Begin(projection, depthTest);
    for (const UiQuad& q : mesh.quads()) batch_.DrawQuad(*q.texture, q.corners);
    batch_.End();
    drawCalls_ += batch_.drawCalls();
}

void UiSystem::Draw() {
    drawCalls_ = 0;
    // Headless, the layout made at ReadInput serves hit tests; only drawing needs this
    // frame's changes laid out again.
    if (!SpriteBatch::HasGlContext()) return;
    UpdateLayout();
    const Vector2 screen = ScreenSize();
    const Matrix4 screenProjection = glm::ortho(0.0f, screen.x, 0.0f, screen.y, -kDepthRange, kDepthRange);
    const Camera* camera = Camera::main();
    for (const CanvasPass& pass : layout_.passes()) {
        // World canvases need a camera to project them; screen canvases draw without one.
        if (pass.world && !camera) continue;
        mesh_.Clear();
        BuildPassGeometry(pass, mesh_);
        Submit(mesh_, pass.world ? camera->viewProjection() : screenProjection, pass.world);
    }
}

void UiSystem::RunGuiEvent(GuiEventType type) {
    const float height = ScreenSize().y;
    const Vector2 delta = router_.event().delta;
    // GUI space has its origin at the top left, so y is flipped: 100 up on a 1920-pixel screen
    // becomes 1820, and a drag's y changes sign.
    GuiEvent event(type, {sample_.position.x, height - sample_.position.y}, {delta.x, -delta.y});
    gui_.Begin(event);
    world_.RunGuiPass(event);
    gui_.End();
}

void UiSystem::GuiPass() {
    // A press and release within one frame still reach the GUI in that order, and both before
    // Layout and Repaint.
    if (sample_.pressed) RunGuiEvent(GuiEventType::MouseDown);
    if (sample_.held && router_.event().delta != Vector2(0)) RunGuiEvent(GuiEventType::MouseDrag);
    if (sample_.released) RunGuiEvent(GuiEventType::MouseUp);
    RunGuiEvent(GuiEventType::Layout);
    RunGuiEvent(GuiEventType::Repaint);
    if (!SpriteBatch::HasGlContext() || gui_.mesh().quads().empty()) return;
    const Vector2 screen = ScreenSize();
    // Bottom and top are swapped against Draw's projection to match the GUI's downward y.
    Submit(gui_.mesh(), glm::ortho(0.0f, screen.x, screen.y, 0.0f, -kDepthRange, kDepthRange), false);
}

}  // namespace engine
