#pragma once
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"

namespace game {

class HomePanel;
class HUDPanel;

// The arena's screen: the home panel (shown), the HUD and the chest panel (off) that the
// panel manager switches, and the game manager's coin read-out, always on top. The result
// panels are built onto `canvas` by the results screens.
struct ArenaScreen {
    engine::Entity* canvas = nullptr;
    engine::Entity* homePanel = nullptr;
    engine::Entity* hudPanel = nullptr;
    engine::Entity* chestPanel = nullptr;
    HomePanel* home = nullptr;
    HUDPanel* hud = nullptr;
    engine::Text* coinReadOut = nullptr;
};

class ArenaPanels {
public:
    static ArenaScreen Build(engine::Scene& scene);

private:
    static void BuildHome(ArenaScreen& screen);
    static void BuildHud(ArenaScreen& screen);
    // A titled panel, off; its scripts come with the chest room.
    static engine::Entity* BuildResultPanel(engine::Entity* canvas, const char* name, const char* title,
                                            engine::Color background);
};

}  // namespace game
