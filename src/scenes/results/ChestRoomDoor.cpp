/*
 * Follows the game manager to its panel manager and switches to the chest panel, or reports false
 * if a link is absent.
 */
#include "scenes/results/ChestRoomDoor.h"

#include "flow/GameManager.h"
#include "flow/PanelManager.h"

namespace game::results {

bool ChestRoomDoor::Open() {
    GameManager* manager = GameManager::Instance();
    PanelManager* panels = manager ? manager->panelManager.get() : nullptr;
    if (!panels || !panels->chestPanel.get()) return false;
    panels->ChangeState(Panels::ChestPanel, true, 0);
    return true;
}

}  // namespace game::results
