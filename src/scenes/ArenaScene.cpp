/*
 * Puts the arena together from what other builders return: ground, level templates and screen come
 * first, because the managers' fields are then filled with their entities. Roads, barriers and
 * levels are appended in the order they were built, so changing a builder's order changes what an
 * index into those lists picks. Activation closes the build, after the last field is set.
 */
#include "scenes/ArenaScene.h"

#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "flow/PanelManager.h"
#include "scenes/ArenaLevels.h"
#include "scenes/ArenaPanels.h"
#include "scenes/ArenaRoads.h"
#include "scenes/GameManagerFactory.h"
#include "scenes/SceneBasics.h"

namespace game {

void ArenaScene::Build(engine::Scene& scene) {
    SceneBasics::MainCamera(scene, {0, 50, -20}, {0, 0, 6});
    SceneBasics::Sun(scene, {0.35f, -1.0f, 0.55f});
    ArenaGround ground = ArenaRoads::Build(scene);
    // The cars of a match are built into each level template's "cars" child, so that the
    // spawned level brings them along.
    ArenaLevelSet levelSet = ArenaLevels::Build(scene);
    ArenaScreen screen = ArenaPanels::Build(scene);

    GameManagerParts parts = GameManagerFactory::Build(scene);
    for (engine::Entity* road : ground.roads) parts.gameManager->roads.emplace_back(road);
    for (engine::Entity* removed : ground.removePos) parts.gameManager->removePos.emplace_back(removed);
    parts.gameManager->coinText = screen.coinReadOut;
    // Only each template's root goes to the level manager; the cars and spawn-point pointers stay
    // behind in the level set.
    for (const LevelTemplate& level : levelSet.levels) parts.levelManager->levels.emplace_back(level.root);
    for (const LevelTemplate& level : levelSet.bonusLevels) parts.levelManager->bonusLevels.emplace_back(level.root);
    parts.levelManager->hasBonusLevel = true;
    parts.levelManager->randomIndex = 1;
    parts.panelManager->homePanel = screen.homePanel;
    parts.panelManager->hudPanel = screen.hudPanel;
    parts.panelManager->levelCompletePanel = screen.levelCompletePanel;
    parts.panelManager->gameOverPanel = screen.gameOverPanel;
    parts.panelManager->chestPanel = screen.chestPanel;
    parts.Activate();
}

}  // namespace game
