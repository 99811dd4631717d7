/*
 * Sets up the entities and managers of a playing scene and keeps raw pointers to them, so that a
 * test can look at panels, roads and the rest later. The manager entity is filled while inactive,
 * then linked to the panels and lists, handed to the caller for changes and activated at the end.
 * The scene owns the entities; building again after a reload overwrites the pointers with the new
 * ones.
 */
#pragma once
#include <string>

#include "flow/CoinManager.h"
#include "flow/FileManager.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "flow/PanelManager.h"
#include "flow/TapticManager.h"
#include "platform/core/Scene.h"
#include "ui/Standings.h"

namespace flow_test {

// A playing scene's skeleton: the five panels (home active, the others off), three roads,
// two removePos entities and the game manager's entity with its five managers and the UI's
// standings, activated last as a loaded scene would be. `configure` runs before activation.
struct GameManagerRig {
    engine::Entity* home = nullptr;
    engine::Entity* hud = nullptr;
    engine::Entity* complete = nullptr;
    engine::Entity* over = nullptr;
    engine::Entity* chest = nullptr;
    engine::Entity* roads[3] = {};
    engine::Entity* removed[2] = {};
    engine::Entity* managerEntity = nullptr;
    game::GameManager* manager = nullptr;

    // The callback gets the complete but still inactive rig, so it can shorten a list or link
    // another entity before the managers wake.
    template <class Configure>
    void Build(engine::Scene& s, Configure configure) {
        home = s.CreateEntity("HomePanel");
        hud = Inactive(s, "HUDPanel");
        complete = Inactive(s, "LevelCompletePanel");
        over = Inactive(s, "GameOverPanel");
        chest = Inactive(s, "ChestPanel");
        for (int i = 0; i < 3; ++i) roads[i] = s.CreateEntity("Road" + std::to_string(i));
        for (int i = 0; i < 2; ++i) removed[i] = s.CreateEntity("RemovePos" + std::to_string(i));

        // Inactive while components are added, as a manager waking in Add would find empty lists
        // and no panels.
        managerEntity = Inactive(s, "GameManager");
        manager = managerEntity->Add<game::GameManager>();
        manager->standings = &game::Standings::Board();
        auto* panels = managerEntity->Add<game::PanelManager>();
        auto* levels = managerEntity->Add<game::LevelManager>();
        levels->MaxLevelsExp = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
        managerEntity->Add<game::CoinManager>();
        managerEntity->Add<game::TapticManager>();
        managerEntity->Add<game::FileManager>();
        panels->homePanel = home;
        panels->hudPanel = hud;
        panels->levelCompletePanel = complete;
        panels->gameOverPanel = over;
        panels->chestPanel = chest;
        // The lists belong to the manager just created, so a rebuild after a scene reload starts
        // from empty ones and does not double the entries.
        for (engine::Entity* road : roads) manager->roads.emplace_back(road);
        for (engine::Entity* r : removed) manager->removePos.emplace_back(r);
        configure(*this);
        managerEntity->SetActive(true);
    }
    void Build(engine::Scene& s) {
        Build(s, [](GameManagerRig&) {});
    }

    // The entity is switched off before the caller adds anything, so components added to it wait
    // for its activation.
    static engine::Entity* Inactive(engine::Scene& s, const std::string& name) {
        engine::Entity* e = s.CreateEntity(name);
        e->SetActive(false);
        return e;
    }
};

}  // namespace flow_test
