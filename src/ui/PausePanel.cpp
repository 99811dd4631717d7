/*
 * Runs the pause menu as a small state machine in stage_: Running, Paused, CountingDown, then
 * Running again, or from Paused to Leaving, which has no way back. Pause holds the world and only
 * the end of the countdown in OnFrame releases it, so the match stands still through the menu and
 * the count. The button methods check stage_ or the panels themselves, which makes repeated or
 * late calls harmless. Leave hands the match over to the clock and the game over panel.
 */
#include "ui/PausePanel.h"

#include <cmath>
#include <string>

#include "combat/TimerText.h"
#include "flow/GameManager.h"
#include "flow/PanelManager.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "ui/GameOverPanel.h"

namespace game {

engine::WorldUnique<PausePanel> PausePanel::instance;

namespace {

void SetActiveIfThere(const engine::Ref<engine::Entity>& e, bool active) {
    if (engine::Entity* entity = e.get()) entity->SetActive(active);
}

// Reads the entity's own flag, not its ancestors'. A missing entity counts as inactive.
bool IsActive(const engine::Ref<engine::Entity>& e) {
    const engine::Entity* entity = e.get();
    return entity && entity->activeSelf();
}

}  // namespace

void PausePanel::Fields(engine::FieldVisitor& v) {
    v("panel", panel);
    v("confirm", confirm);
    v("countdown", countdown);
    v("countdownText", countdownText);
    v("settingsPanel", settingsPanel);
    v("timer", timer);
}

void PausePanel::OnCreate() {
    // A second panel removes its own entity and returns before it can replace the first in
    // instance.
    if (instance && instance.get() != this) {
        engine::Destroy(&entity());
        return;
    }
    instance = this;
}

// The one place where the match stops and starts again; whatever else must hold with it (the
// sound) belongs here too.
void PausePanel::HoldMatch(bool held) { world().SetPaused(held); }

// The clock is optional: without one the game state alone decides. A clock that has ended forbids
// pausing even while the state is still Play.
bool PausePanel::CanPause() const {
    const GameManager* manager = GameManager::Instance();
    if (!manager || !(manager->CheckState(GameState::Start) || manager->CheckState(GameState::Play))) return false;
    const TimerText* clock = timer.get();
    return !clock || !clock->ended();
}

void PausePanel::OnFrame() {
    // Handled before the countdown, so a pause during the count moves stage_ to Paused and the
    // next line stops the count.
    if (engine::Input::focusLostThisFrame() || engine::Input::GetKeyDown("escape")) Pause();
    if (stage_ != Stage::CountingDown) return;
    // Unscaled time, because the world is still paused while the count runs.
    countdownLeft_ -= engine::Time::unscaledDeltaTime();
    if (countdownLeft_ > 0) {
        ShowCountdown(countdownLeft_);
        return;
    }
    SetActiveIfThere(countdown, false);
    stage_ = Stage::Running;
    HoldMatch(false);
}

void PausePanel::ShowCountdown(float secondsLeft) {
    SetActiveIfThere(countdown, true);
    engine::Text* label = countdownText.get();
    if (!label) return;
    // Rounding up shows 3 for 2.4 seconds left and 1 for 0.3. OnFrame calls this only with time
    // left, so 0 is not shown.
    const int shown = static_cast<int>(std::ceil(secondsLeft));
    // The text is assigned only when the digit changes, not every frame. The comparison relies on
    // a single digit, which kCountdownSeconds of 3 keeps to.
    if (label->text.size() != 1 || label->text[0] != static_cast<char>('0' + shown)) label->text = std::to_string(shown);
}

void PausePanel::Pause() {
    // CountingDown is let through, so a new pause cancels the count; Resume then starts it from
    // the full time.
    if (stage_ == Stage::Paused || stage_ == Stage::Leaving || !CanPause()) return;
    HoldMatch(true);
    stage_ = Stage::Paused;
    SetActiveIfThere(countdown, false);
    SetActiveIfThere(confirm, false);
    SetActiveIfThere(panel, true);
}

// Closes the menus and starts the count but leaves the world held; OnFrame releases it.
void PausePanel::Resume() {
    if (stage_ != Stage::Paused) return;
    SetActiveIfThere(settingsPanel, false);
    SetActiveIfThere(confirm, false);
    SetActiveIfThere(panel, false);
    stage_ = Stage::CountingDown;
    countdownLeft_ = kCountdownSeconds;
    ShowCountdown(countdownLeft_);
}

void PausePanel::OpenSettings() {
    if (stage_ == Stage::Paused) SetActiveIfThere(settingsPanel, true);
}

void PausePanel::PauseForSettings() {
    // If the pause is refused, stage_ is not Paused and OpenSettings does nothing.
    Pause();
    OpenSettings();
}

void PausePanel::AskLeave() {
    if (stage_ == Stage::Paused) SetActiveIfThere(confirm, true);
}

void PausePanel::CancelLeave() { SetActiveIfThere(confirm, false); }

// The world stays paused until the garage loads at the end of this frame, so nothing of the
// match runs after it was left.
void PausePanel::Leave() {
    // A confirmation that exists must be showing; without one, being paused is enough.
    if (stage_ != Stage::Paused || (confirm && !IsActive(confirm))) return;
    // Set first, so that Pause, Resume or a second Leave from here on does nothing.
    stage_ = Stage::Leaving;
    TimerText* clock = timer.get();
    if (clock) clock->Forfeit();
    else engine::Log::Warning("PausePanel: no match clock; the match is left without its loss");
    const GameManager* manager = GameManager::Instance();
    // Each link may be missing; a gap anywhere ends in the fallback that loads the garage
    // directly.
    const PanelManager* panels = manager ? manager->panelManager.get() : nullptr;
    engine::Entity* over = panels ? panels->gameOverPanel.get() : nullptr;
    GameOverPanel* gameOver = over ? over->Get<GameOverPanel>() : nullptr;
    if (!gameOver) {
        engine::Log::Warning("PausePanel: no game over panel; the garage loads without the Fail report");
        world().LoadScene("Upgrade");
        return;
    }
    // Activated, the game over panel reports the loss, as when the player's car dies.
    over->SetActive(true);
    gameOver->Replay();
}

}  // namespace game
