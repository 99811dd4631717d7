/*
 * Opens the lost-match panel piece by piece, reports the loss and leaves for the garage on Replay.
 */
#include "ui/GameOverPanel.h"

#include <string>

#include "flow/PrefsKeys.h"
#include "flow/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/services/Analytics.h"
#include "platform/services/Prefs.h"
#include "ui/SetActiveAfter.h"

namespace game {

void GameOverPanel::OnActivate() {
    SoundManager::Play(GameSound::GameOver);
    // The three routines run side by side, so each delay counts from the activation and not from
    // the reveal before it.
    StartRoutine(WaitAndEnable(0, tryAgainText));
    StartRoutine(WaitAndEnable(0.5f, collect));
    StartRoutine(WaitAndEnable(1, replayButton));
    const int level = engine::Prefs::GetInt(keys::Level, 0);
    engine::Analytics::LevelEvent(engine::LevelEventType::Fail, level);
    engine::Log::Info("Game Over" + std::to_string(level));
}

void GameOverPanel::Replay() { world().LoadScene("Upgrade"); }

engine::Routine GameOverPanel::WaitAndEnable(float time, engine::Ref<engine::Entity> target) {
    return SetActiveAfter(time, target, true);
}

}  // namespace game
