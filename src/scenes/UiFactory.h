#pragma once
#include <string>

#include "platform/core/Entity.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/UiImage.h"

namespace game {

// Builds the UI pieces the scenes are made of, in canvas units of the 1080x1920 portrait
// reference. Positions are offsets from an anchor given as a fraction of the parent's
// rectangle ({0.5, 1} is the top centre), so elements stay at their edge on any window.
class UiFactory {
public:
    // A screen-space canvas root; higher sortingOrder draws on top.
    static engine::Entity* Canvas(engine::Scene& scene, std::string name, int sortingOrder);
    // An element filling its parent, with a background colour (alpha 0 draws nothing).
    static engine::Entity* Panel(engine::Entity* parent, std::string name, engine::Color background);
    static engine::Entity* Element(engine::Entity* parent, std::string name, engine::Vector2 anchor,
                                   engine::Vector2 position, engine::Vector2 size);
    static engine::Text* Label(engine::Entity* parent, std::string name, std::string text, int fontSize,
                               engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                               engine::Color color = {1, 1, 1, 1},
                               engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
    static engine::UiImage* Box(engine::Entity* parent, std::string name, engine::Vector2 anchor,
                                engine::Vector2 position, engine::Vector2 size, engine::Color color);
    // A horizontal bar: a background box and, filling it, the returned image whose fill
    // amount (0..1) is the bar's value.
    static engine::UiImage* FillBar(engine::Entity* parent, std::string name, engine::Vector2 anchor,
                                    engine::Vector2 position, engine::Vector2 size, engine::Color back,
                                    engine::Color fill);
};

}  // namespace game
