#pragma once
#include "flow/Panels.h"
#include "platform/core/Entity.h"
#include "platform/core/Ref.h"
#include "platform/core/Script.h"

namespace game {

// Switches the arena's full-screen panels on and off after a delay, so one panel can fade
// out while the next comes in. Sits on the game manager's entity. The panels belong to the
// scene; which ones are visible is simply their active flags. Pending switches are routines
// of this script: they survive the panel that asked for them and die with this entity.
class PanelManager : public engine::Script {
public:
    engine::Ref<engine::Entity> homePanel;
    engine::Ref<engine::Entity> hudPanel;
    engine::Ref<engine::Entity> levelCompletePanel;
    engine::Ref<engine::Entity> gameOverPanel;
    engine::Ref<engine::Entity> chestPanel;

    // After `delay` seconds (0 still means a later frame) sets the panel's active flag.
    // Start it on this panel manager: panelManager->StartRoutine(panelManager->_ChangeState(...)).
    engine::Routine _ChangeState(engine::Ref<engine::Entity> panel, bool state, float delay);
    // Starts _ChangeState on this panel manager for the panel's field; a value outside the
    // enumeration switches nothing.
    void ChangeState(Panels panel, bool state, float delay);
    // The panel field for `panel`, or nullptr for a value outside the enumeration.
    engine::Entity* FindPanel(Panels panel) const;

    void Fields(engine::FieldVisitor& v) override {
        v("homePanel", homePanel);
        v("hudPanel", hudPanel);
        v("levelCompletePanel", levelCompletePanel);
        v("gameOverPanel", gameOverPanel);
        v("chestPanel", chestPanel);
    }
};

}  // namespace game
