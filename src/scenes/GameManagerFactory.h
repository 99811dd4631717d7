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
    // Experience per won match while "Level" is at most 8: each gap below is a number of wins.
    static constexpr int kExperiencePerWin = 10;
    // The "LevelExp" at which each level begins (entry k: level k + 1), and the end of level 10.
    // The gaps widen, so the first unlocks come quickly and the later ones are earned: a player
    // who wins about two matches in three reaches level 9, the last that wins lift, after about
    // 50 matches. The balance lab (200 careers of 60 matches, 62-71 % won at every level)
    // measured the median career at level 9 after 50 matches.
    static constexpr int kLevelThresholds[11] = {
        0,    // level 1: a fresh player
        10,   // level 2 after the first win, so the first win already unlocks a part
        30,   // level 3: 2 more wins (3 in all, about 5 matches)
        60,   // level 4: 3 more (6, about 9 matches)
        100,  // level 5: 4 more (10, about 15 matches)
        150,  // level 6: 5 more (15, about 23 matches)
        200,  // level 7: 5 more (20, about 30 matches)
        260,  // level 8: 6 more (26, about 39 matches)
        330,  // level 9: 7 more (33, about 50 matches); from here wins pay no experience
        400,  // level 10: not reached by wins; only a saved experience this high shows it
        500,  // the end of level 10, above which "Level" is left as saved
    };

    static GameManagerParts Build(engine::Scene& scene);
};

}  // namespace game
