/*
 * Assembles the result screens and hands the panels to the panel manager, which opens them. Build
 * must run before BuildHud, because the match clock needs the loss screen's coin label from the
 * returned Screens. Both size their rows from PlayerS at the time of the call.
 */
#include "scenes/results/ArenaResults.h"

#include "flow/GameManager.h"
#include "flow/PanelManager.h"
#include "platform/core/Log.h"
#include "scenes/results/GameOverScreen.h"
#include "scenes/results/LeaderboardPanel.h"
#include "scenes/results/LevelCompleteScreen.h"
#include "scenes/results/MatchTimerDisplay.h"
#include "scenes/results/StandingsRows.h"

namespace game::results {

ArenaResults::Screens ArenaResults::Build(engine::Scene& s, engine::Entity& canvas, GameManager& manager) {
    Screens screens;
    const int cars = static_cast<int>(manager.PlayerS.size());
    // Built first because the level complete screen takes the leaderboard by reference.
    screens.leaderboard = LeaderboardPanel::Build(s, canvas, manager, cars);
    screens.levelComplete = LevelCompleteScreen::Build(s, canvas, *screens.leaderboard);
    const GameOverScreen::Parts over = GameOverScreen::Build(s, canvas);
    screens.gameOver = over.panel;
    screens.lossCoinText = over.coinText;
    // Later siblings draw on top, so the leaderboard, created first, has to be moved to the end.
    screens.leaderboard->transform().SetAsLastSibling();

    // The game manager finds its panel manager on creation; before that, look on its entity.
    PanelManager* panels = manager.panelManager ? manager.panelManager.get() : manager.entity().Get<PanelManager>();
    // Without a panel manager the screens are still built and returned, only not registered.
    if (panels) {
        panels->levelCompletePanel = screens.levelComplete;
        panels->gameOverPanel = screens.gameOver;
    } else {
        engine::Log::Warning("ArenaResults: no panel manager on the game manager's entity; the result panels never open");
    }
    return screens;
}

TimerText* ArenaResults::BuildHud(engine::Scene& s, engine::Entity& hud, GameManager& manager, engine::Entity& playerCar,
                                  const Screens& screens) {
    StandingsRows::Build(s, hud, manager, static_cast<int>(manager.PlayerS.size()));
    return MatchTimerDisplay::Build(s, hud, playerCar, screens.lossCoinText);
}

}  // namespace game::results
