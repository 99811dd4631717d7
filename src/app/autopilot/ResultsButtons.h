#pragma once
#include <optional>

namespace engine {
class Button;
}

namespace game {
class GameManager;
}

namespace app {

// The button a player presses next on the end-of-match screens, found through the panels'
// own references: the game over panel's replay button; after a win the item detail's claim
// button, then the leaderboard's continue button, then in the chest room the first closed
// chest while keys are left, and the extra-key offer when they are not. The level complete panel's replay button
// would cut the results short: it is only the last resort.
class ResultsButtons {
public:
    struct Choice {
        engine::Button* button = nullptr;
        // The leaderboard's button: pressed only once the reward has been counted up.
        bool leaderboard = false;
    };

    static Choice Next(const game::GameManager& manager);
    // The level complete panel's replay button, for when nothing else ever comes (the
    // level-up display shows nothing for a level outside 2 to 10).
    static engine::Button* LastResort();

private:
    static Choice FromGameOver(const game::GameManager& manager);
    static Choice FromLevelComplete();
    // Empty while the chest room is closed.
    static std::optional<Choice> FromChestRoom(const game::GameManager& manager);
};

}  // namespace app
