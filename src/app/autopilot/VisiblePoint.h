#pragma once
#include <optional>

#include "platform/core/Math.h"

namespace engine {
class Entity;
class UiSystem;
}  // namespace engine

namespace app {

// A point of a screen-space UI element that nothing covers, as an eye finds one: `aim`
// (a share of the element's width and height), else the centre and then towards the edges.
// Nothing for an element on a world canvas, of no size, or covered all over.
std::optional<engine::Vector2> VisiblePoint(engine::UiSystem& ui, const engine::Entity& target, engine::Vector2 aim);

}  // namespace app
