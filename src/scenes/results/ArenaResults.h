#pragma once
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"

namespace engine {
class Text;
}

namespace game {
class GameManager;
class TimerText;
}

namespace game::results {

// The arena's end-of-match screens under a screen-space canvas, hooked to the game manager:
// the level complete panel (with level-up display and item detail), the game over panel and
// the results leaderboard (drawn on top), registered as the panel manager's
// levelCompletePanel and gameOverPanel; and, on the HUD, the standings rows and the match
// clock. Call Build once the cars are in the game manager's PlayerS.
class ArenaResults {
public:
    struct Screens {
        engine::Entity* levelComplete = nullptr;
        engine::Entity* gameOver = nullptr;
        engine::Entity* leaderboard = nullptr;
        engine::Text* lossCoinText = nullptr;
    };

    static Screens Build(engine::Scene& s, engine::Entity& canvas, GameManager& manager);
    // The in-match standings (one row per car of PlayerS) and the clock watching `playerCar`.
    static TimerText* BuildHud(engine::Scene& s, engine::Entity& hud, GameManager& manager, engine::Entity& playerCar,
                               const Screens& screens);
};

}  // namespace game::results
