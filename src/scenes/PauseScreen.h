#pragma once
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"

namespace game {

class PausePanel;

// The arena's pause: the pause button on the HUD, the cog on the home panel, the pause panel
// (RESUME, SETTINGS, GARAGE and the leave confirmation), the 3-2-1 before the match goes on,
// and the settings panel they open. For the arena scene: call once the HUD carries its clock.
class PauseScreen {
public:
    static constexpr int kSortingOrder = 50;

    static PausePanel* Build(engine::Scene& scene, engine::Entity& hudPanel, engine::Entity& homePanel);

private:
    static void BuildPanel(engine::Scene& scene, engine::Entity& canvas, PausePanel& pause);
    static void BuildConfirm(engine::Scene& scene, engine::Entity& panel, PausePanel& pause);
};

}  // namespace game
