/*
 * Creates the entity that carries the managers and returns a pointer to each, with the standings
 * and the level thresholds already filled in.
 */
#include "scenes/GameManagerFactory.h"

#include <iterator>

#include "flow/CoinManager.h"
#include "flow/FileManager.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "flow/PanelManager.h"
#include "flow/TapticManager.h"
#include "ui/Standings.h"

namespace game {

GameManagerParts GameManagerFactory::Build(engine::Scene& scene) {
    GameManagerParts parts;
    parts.entity = scene.CreateEntity("GameManager");
    // Has to come before the first Add: on an active entity the managers would be created before
    // the scene has set their fields.
    parts.entity->SetActive(false);
    parts.gameManager = parts.entity->Add<GameManager>();
    parts.gameManager->standings = &Standings::Board();
    parts.panelManager = parts.entity->Add<PanelManager>();
    parts.levelManager = parts.entity->Add<LevelManager>();
    parts.coinManager = parts.entity->Add<CoinManager>();
    parts.tapticManager = parts.entity->Add<TapticManager>();
    parts.fileManager = parts.entity->Add<FileManager>();
    parts.levelManager->MaxLevelsExp.assign(std::begin(kLevelThresholds), std::end(kLevelThresholds));
    return parts;
}

}  // namespace game
