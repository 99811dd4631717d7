#pragma once
#include <functional>

#include "platform/core/Entity.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace engine {
class Button;
}

namespace game {

class SettingsPanel;

// The settings panel, sized for one thumb at 1080 x 1920: rows of 150 units with their label
// at the left and buttons of at least 120 units at the right, text of at least 44 units, and
// BACK at the bottom. It sits on a canvas of its own above every panel, hidden until opened.
class SettingsScreen {
public:
    static constexpr int kSortingOrder = 60;

    static SettingsPanel* Build(engine::Scene& scene);
    // The cog that opens it: a button at `anchor` of `parent`, moved by `offset`.
    static engine::Button* Cog(engine::Entity& parent, engine::Vector2 anchor, engine::Vector2 offset,
                               std::function<void()> onClick);

private:
    static void BuildRow(engine::Scene& scene, engine::Entity& card, SettingsPanel& panel, size_t row, float y);
};

}  // namespace game
