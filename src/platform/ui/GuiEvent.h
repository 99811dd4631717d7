#pragma once
#include "platform/core/Math.h"

namespace engine {

enum class GuiEventType { MouseDown, MouseUp, MouseDrag, Layout, Repaint };

// One event of the GUI pass. Every frame the UI system runs the pass once per pointer event
// of the frame (down, drag, up), then for Layout and last for Repaint; drawing through Gui
// takes effect only during Repaint. GUI coordinates are pixels with the origin at the TOP
// left, y growing downwards (unlike the pointer and canvases, whose origin is bottom left).
class GuiEvent {
public:
    GuiEvent(GuiEventType type, Vector2 mousePosition, Vector2 delta)
        : type_(type), mousePosition_(mousePosition), delta_(delta) {}

    GuiEventType type() const { return type_; }
    // The pointer in GUI coordinates, and its travel since the previous frame (y down).
    Vector2 mousePosition() const { return mousePosition_; }
    Vector2 delta() const { return delta_; }
    // Marks the event as consumed; later scripts in the same pass can check used().
    void Use() { used_ = true; }
    bool used() const { return used_; }

private:
    GuiEventType type_;
    Vector2 mousePosition_;
    Vector2 delta_;
    bool used_ = false;
};

}  // namespace engine
