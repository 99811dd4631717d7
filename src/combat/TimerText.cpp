/*
 * Runs the match clock and ends the match once, as a win or a loss. OnStart loads the clock;
 * OnFrame then counts it down, decides the result from the time, the death count and the player's
 * car, and redraws the label. Forfeit is a second way to lose, called from outside the frame loop.
 * Both routes go through EndMatch, whose `end` flag keeps a second result from following.
 */
#include "combat/TimerText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "combat/ParentCalculater.h"
#include "flow/GameManager.h"
#include "flow/PanelManager.h"
#include "flow/PrefsKeys.h"
#include "flow/SaturatingAdd.h"
#include "flow/SoundManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/services/Prefs.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

constexpr float kWarningTime = 30;
constexpr float kCountdownTime = 10;
// Below this the number is hidden, so the countdown runs from 10 to 1 without a 0: at 1.5 s it
// reads 1, at 1.05 s it is gone.
constexpr float kCountdownHidden = 1.1f;
constexpr int kWinningDeaths = 6;
// Lose spells this amount out as "+10" in the label, so the two must change together.
constexpr int kLossCoins = 10;
constexpr int kCountdownFontSize = 400;
const engine::Color kRed{1, 0, 0, 1};

// floor(v) as an int, held inside the int range (an editor-set totalTime can be anything).
int FloorToInt(float v) {
    // NaN would pass both range checks below, and casting it to int is undefined. Floor differs
    // from a plain cast below zero: -0.5 gives -1, not 0.
    if (std::isnan(v)) return 0;
    if (v < -2.0e9f) return -2000000000;
    if (v > 2.0e9f) return 2000000000;
    return static_cast<int>(std::floor(v));
}

// "{0:00}" of a whole number: at least two digits, the sign in front.
int FormatTwoDigits(char* out, size_t size, int v) {
    // The returned length tells UpdateDisplay where the colon goes: 7 gives "07" and 2, -3 gives
    // "-03" and 3.
    return v < 0 ? std::snprintf(out, size, "-%02d", std::abs(v)) : std::snprintf(out, size, "%02d", v);
}

}  // namespace

void TimerText::OnStart() {
    currentTime = totalTime;
    engine::Entity* player = _mainPlayer.get();
    if (!player || !player->Get<ParentCalculater>()) {
        engine::Log::Warning("TimerText: _mainPlayer has no ParentCalculater; the player car never counts as dead");
    }
}

void TimerText::OnFrame() {
    currentTime -= engine::Time::deltaTime();
    const bool playerDead = PlayerDead();
    GameManager* manager = GameManager::Instance();
    const bool sixDead = manager && manager->_playersDieCount == kWinningDeaths;

    // Six deaths win the match only while the player's car is alive. With time left and the player
    // dead too, this branch is skipped and Lose runs below.
    if (currentTime <= 0 || (sixDead && !playerDead)) {
        if (!playerDead) currentTime = 0;
        if (!end) EndMatch(true);
    }
    if (playerDead && !end) Lose();
    UpdateDisplay();
}

void TimerText::Forfeit() {
    if (end) return;
    forfeited_ = true;
    Lose();
}

void TimerText::Lose() {
    EndMatch(false);
    if (engine::Text* coins = _coinText.get()) coins->text = "+10";
    engine::Prefs::SetInt(keys::CollectCoin, SaturatingAdd(engine::Prefs::GetInt(keys::CollectCoin, 0), kLossCoins));
    engine::Prefs::Commit();
}

bool TimerText::PlayerDead() const {
    const engine::Entity* player = _mainPlayer.get();
    const ParentCalculater* car = player ? player->Get<ParentCalculater>() : nullptr;
    return car && car->_dieForUi;
}

void TimerText::EndMatch(bool won) {
    // Set before the manager check, so the match ends once even with no manager to switch panels.
    end = true;
    GameManager* manager = GameManager::Instance();
    if (!manager) {
        engine::Log::Warning("TimerText: no game manager; the match ends without switching panels");
        return;
    }
    PanelManager* panels = manager->panelManager.get();
    if (panels) panels->StartRoutine(panels->_ChangeState(panels->hudPanel, false, 0.5f));
    manager->SetState(GameState::Pause);
    if (panels) {
        panels->StartRoutine(panels->_ChangeState(won ? panels->levelCompletePanel : panels->gameOverPanel, true, 1));
    } else {
        engine::Log::Warning("TimerText: the game manager has no panel manager; no result panel opens");
    }
}

void TimerText::UpdateDisplay() {
    const float t = currentTime;
    engine::Text* clock = timerText.get();
    if (t <= kWarningTime) {
        // An early win puts the clock at 0, so this shows the warning and the hidden case further
        // down switches it off in the same call.
        if (!thirtysecond) ShowThirtySecondWarning();
        if (clock) clock->color = kRed;
    }
    const int minutes = FloorToInt(t / 60);
    const int seconds = FloorToInt(std::fmod(t, 60.0f));
    if (clock) {
        char buffer[32];
        int used = FormatTwoDigits(buffer, sizeof buffer, minutes);
        buffer[used++] = ':';
        FormatTwoDigits(buffer + used, sizeof buffer - used, seconds);
        // Assigning reuses the label's storage: no allocation per frame.
        clock->text = buffer;
    }
    if (t >= 0 && t <= kCountdownTime) {
        if (t < kCountdownHidden) {
            if (engine::Entity* warning = warningText.get()) warning->SetActive(false);
        } else {
            ShowCountdown(seconds);
        }
    }
}

void TimerText::ShowThirtySecondWarning() {
    // Set before the null check, so a missing warning is not tried again on later frames.
    thirtysecond = true;
    engine::Entity* warning = warningText.get();
    if (!warning) return;
    warning->SetActive(true);
    if (engine::Text* label = warning->Get<engine::Text>()) label->text = "30 seconds left";
    if (engine::Animator* animator = warning->Get<engine::Animator>()) animator->speed = 0.8f;
    StartRoutine(DelayWarnigTextFalse());
}

void TimerText::ShowCountdown(int seconds) {
    SoundManager::TimerSecond(seconds);
    engine::Entity* warning = warningText.get();
    if (!warning) return;
    warning->SetActive(true);
    if (engine::Text* label = warning->Get<engine::Text>()) {
        label->fontSize = kCountdownFontSize;
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%d", seconds);
        label->text = buffer;
    }
    if (engine::Animator* animator = warning->Get<engine::Animator>()) animator->speed = 1;
}

engine::Routine TimerText::DelayWarnigTextFalse() {
    // Shown at about 30 s, the warning is gone by about 28.8 s, well before the countdown takes
    // over the same text at 10 s.
    co_await engine::WaitSeconds(1.2);
    if (engine::Entity* warning = warningText.get()) warning->SetActive(false);
}

}  // namespace game
