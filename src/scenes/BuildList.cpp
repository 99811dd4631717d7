/*
 * Lists the scenes as pairs of name and build function, where the position in the list is the
 * build index.
 */
#include "scenes/BuildList.h"

#include "scenes/TipScene.h"
#include "scenes/UpgradeScene.h"
#include "scenes/arena/ArenaScene.h"

namespace game {

std::vector<engine::SceneDefinition> BuildList() {
    return {
        {TipScene::kName, TipScene::Build},
        {UpgradeScene::kName, UpgradeScene::Build},
        {ArenaScene::kName, ArenaScene::Build},
    };
}

}  // namespace game
