#pragma once
#include "platform/core/Entity.h"
#include "platform/core/Math.h"

namespace game {

// Moves UI elements of screen-space canvases by where they are drawn. A UI element's drawn
// place comes from its parent's laid-out rectangle, its own anchors and its transform's local
// pose (an offset), so Transform::SetParent's keepWorld does not keep it on screen. These read
// the last layout (the UI system lays out before drawing): call them from the frame after the
// elements were created. Elements whose parent has no RectTransform fall back to the plain
// transform rules.
class ScreenPlace {
public:
    // Makes `element` a child of `parent`, keeping its drawn position, rotation and scale.
    static void Reparent(engine::Entity& element, engine::Entity& parent);
    // Sets the local position of `element` so that its pivot is drawn at `screenPoint`
    // (pixels, origin bottom left).
    static void MoveTo(engine::Entity& element, engine::Vector2 screenPoint);

private:
    // Target space (pixels) of `element`'s local pose origin under `parent`, before its pose.
    static bool PlaceUnder(const engine::Entity& element, const engine::Entity& parent, engine::Matrix4& out);
};

}  // namespace game
