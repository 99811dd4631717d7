#include "scenes/BuildList.h"

namespace game {

std::vector<engine::SceneDefinition> BuildList() {
    return {
        {"TipScene", [](engine::Scene&) {}},
        {"Upgrade", [](engine::Scene&) {}},
        {"Arena", [](engine::Scene&) {}},
    };
}

}  // namespace game
