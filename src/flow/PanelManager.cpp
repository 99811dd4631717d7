/*
 * Switches an arena panel's active flag after a delay: ChangeState resolves the enumeration value
 * through FindPanel and hands the entity to the _ChangeState routine, which waits before setting
 * the flag.
 */
#include "flow/PanelManager.h"

#include <string>

#include "platform/core/Log.h"

namespace game {

engine::Routine PanelManager::_ChangeState(engine::Ref<engine::Entity> panel, bool state, float delay) {
    // A NaN delay would never come due; a negative one means "as soon as possible".
    co_await engine::WaitSeconds(delay > 0 ? delay : 0);
    // Resolved after the wait, so no raw pointer is held across the suspension and a panel gone by
    // then ends in the warning.
    if (engine::Entity* target = panel.get()) {
        target->SetActive(state);
    } else {
        engine::Log::Warning("PanelManager: the panel to switch is missing");
    }
}

void PanelManager::ChangeState(Panels panel, bool state, float delay) {
    engine::Entity* target = FindPanel(panel);
    // Also null when the value is valid but its field is empty.
    if (!target) {
        engine::Log::Warning("PanelManager: no panel for value " + std::to_string(static_cast<int>(panel)));
        return;
    }
    StartRoutine(_ChangeState(target, state, delay));
}

engine::Entity* PanelManager::FindPanel(Panels panel) const {
    switch (panel) {
        case Panels::HomePanel: return homePanel.get();
        case Panels::HUDPanel: return hudPanel.get();
        case Panels::LevelCompletePanel: return levelCompletePanel.get();
        case Panels::GameOverPanel: return gameOverPanel.get();
        case Panels::ChestPanel: return chestPanel.get();
    }
    return nullptr;
}

}  // namespace game
