/*
 * Adds a working home panel and HUD to the game manager rig, for tests that need the match's
 * panels. Build hands the rig a callback that attaches both panels to the rig's own entities and
 * wires their texts, and the pointers kept here let a test read what is shown. They are null until
 * Build has run.
 */
#pragma once
#include "flow/GameManagerRig.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"
#include "ui/HUDPanel.h"
#include "ui/HomePanel.h"

namespace ui_test {

// The game manager rig with a working home panel (countdown number) and HUD (coin, level
// texts and tip), as the arena has them.
struct MatchPanelsRig {
    flow_test::GameManagerRig rig;
    game::HomePanel* homePanel = nullptr;
    engine::Text* number = nullptr;
    game::HUDPanel* hudPanel = nullptr;
    engine::Text* coins = nullptr;
    engine::Text* currentLevel = nullptr;
    engine::Text* nextLevel = nullptr;
    engine::Entity* tip = nullptr;

    void Build(engine::Scene& s) {
        // The callback captures by reference, so it has to run before Build returns.
        rig.Build(s, [&](flow_test::GameManagerRig& r) {
            homePanel = r.home->Add<game::HomePanel>();
            engine::Entity* numberEntity = s.CreateEntity("Number", r.home);
            number = numberEntity->Add<engine::Text>();
            // The panel is given the entity, not the text, so the number's Text has to sit on this
            // same entity.
            homePanel->targetTransform = numberEntity;

            hudPanel = r.hud->Add<game::HUDPanel>();
            coins = s.CreateEntity("Coins", r.hud)->Add<engine::Text>();
            currentLevel = s.CreateEntity("CurrentLevel", r.hud)->Add<engine::Text>();
            nextLevel = s.CreateEntity("NextLevel", r.hud)->Add<engine::Text>();
            tip = s.CreateEntity("Tip", r.hud);
            hudPanel->coinText = coins;
            hudPanel->currentLevelText = currentLevel;
            hudPanel->nextLevelText = nextLevel;
            hudPanel->tip = tip;
        });
    }
};

}  // namespace ui_test
