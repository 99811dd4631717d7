#pragma once
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"

namespace game {

class HomePanel;
class HUDPanel;

// The arena's screen: the home panel (shown), the HUD and the chest room (off) that the
// panel manager switches, and the game manager's coin read-out, always on top. The result
// panels are built onto `canvas` by the results screens; the chest room has a canvas of its
// own above them. `coinTotal` is the coin read-out's icon, where the track's coins fly to.
struct ArenaScreen {
    engine::Entity* canvas = nullptr;
    engine::Entity* homePanel = nullptr;
    engine::Entity* hudPanel = nullptr;
    engine::Entity* chestPanel = nullptr;
    engine::Entity* coinTotal = nullptr;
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
};

}  // namespace game
