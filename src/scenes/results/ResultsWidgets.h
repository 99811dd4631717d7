#pragma once
#include <functional>
#include <string>

#include "platform/core/Entity.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace engine {
class Button;
class Sprite;
class Text;
class UiImage;
}  // namespace engine

namespace game::results {

// The few UI pieces the results panels are made of, in canvas units of the 1080x1920
// reference. Every element is placed by its anchors (fractions of the parent) plus a size and
// an offset of the pivot.
class ResultsWidgets {
public:
    static const engine::Color kPanelColour;
    static const engine::Color kTitleColour;
    // The colour of a button that is not the way on (settings, garage, -/+).
    static const engine::Color kQuietButton;

    // An element centred on `anchor` of its parent, `size` big, moved by `offset`.
    static engine::Entity* Box(engine::Scene& s, engine::Entity& parent, std::string name, engine::Vector2 anchor,
                               engine::Vector2 size, engine::Vector2 offset = {0, 0});
    // An element covering its parent.
    static engine::Entity* Stretched(engine::Scene& s, engine::Entity& parent, std::string name);
    static engine::UiImage* Paint(engine::Entity& e, engine::Color colour, const engine::Sprite* sprite = nullptr);
    // A centred label covering `e`.
    static engine::Text* Write(engine::Entity& e, std::string text, int fontSize, engine::Color colour = {1, 1, 1, 1});
    // A panel-sprite button with a label; `onClick` runs on release over it.
    static engine::Button* MakeButton(engine::Scene& s, engine::Entity& parent, std::string name, std::string label,
                                      engine::Vector2 anchor, engine::Vector2 size, std::function<void()> onClick);
    // Recolours the button's picture; returns the button.
    static engine::Button* Tinted(engine::Button* button, engine::Color colour);
    static engine::Entity* Inactive(engine::Entity* e);
};

}  // namespace game::results
