#pragma once
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"

namespace game {

class CoinManager;
class FileManager;
class GameManager;
class LevelManager;
class PanelManager;
class TapticManager;

// The game manager's entity of a playing scene with its five managers. It is built
// inactive: the scene sets the managers' fields, then activates it last (Activate), so the
// game manager's creation sees the finished scene as a loaded scene would be.
struct GameManagerParts {
    engine::Entity* entity = nullptr;
    GameManager* gameManager = nullptr;
    PanelManager* panelManager = nullptr;
    LevelManager* levelManager = nullptr;
    CoinManager* coinManager = nullptr;
    TapticManager* tapticManager = nullptr;
    FileManager* fileManager = nullptr;

    void Activate() const { entity->SetActive(true); }
};

class GameManagerFactory {
public:
    // The thresholds of "LevelExp" for levels 1 to 10 (and the end of level 10).
    static constexpr int kLevelThresholds[11] = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100};

    static GameManagerParts Build(engine::Scene& scene);
};

}  // namespace game
