/*
 * Plays the ending through coroutines that OnFrame keeps starting while a watched car is dead, all
 * of them sharing three one-time flags. The first instance to reach a step that is still due
 * performs it and clears its flag. The level-up step also starts MoveNumber, which drives the
 * percentage label on its own clock, apart from those waits. An unset panel reference skips just
 * that panel.
 */
#include "garage/TipManager.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "combat/ParentCalculater.h"
#include "flow/PrefsKeys.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/services/Analytics.h"
#include "platform/services/Prefs.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

// A stack buffer: the count logs every frame of its second.
void LogValue(float value) {
    char line[48];
    std::snprintf(line, sizeof line, "TipManager: %g", static_cast<double>(value));
    engine::Log::Debug(line);
}

void SetActive(const engine::Ref<engine::Entity>& target, bool active) {
    if (engine::Entity* e = target.get()) e->SetActive(active);
}

}  // namespace

void TipManager::OnCreate() {
    // A key that was never saved reads as 0, so a first run leaves the panels as they are.
    if (engine::Prefs::GetInt(keys::TipScene, 0) == 0) return;
    SetActive(homePanel, false);
    SetActive(hudPanel, false);
    SetActive(loadingPanel, true);
}

bool TipManager::CarDied(size_t entry) const {
    // An entry past the end of the list or an empty reference counts as alive, so a list of one
    // car is watched without trouble.
    const ParentCalculater* car = entry < _parentCalc.size() ? _parentCalc[entry].get() : nullptr;
    return car && car->_dieForUi;
}

void TipManager::OnFrame() {
    if (CarDied(0) || CarDied(1)) StartRoutine(TipAllFunction());
}

void TipManager::ShowLevelUp() {
    // Read before the key is overwritten with 1 below, so the event and the log carry the level as
    // it stood.
    const int level = engine::Prefs::GetInt(keys::Level, 0);
    engine::Analytics::LevelEvent(engine::LevelEventType::Complete, level);
    engine::Log::Info("Level Completed" + std::to_string(level));
    engine::Prefs::SetInt(keys::Level, 1);
    SetActive(homePanel, false);
    SetActive(hudPanel, false);
    SetActive(levelUpPanel, true);
    StartRoutine(MoveNumber());
}

// The waits run whether or not a step is still due, so the later instances reach each step
// earlier than the first: the item detail comes with the second instance, a frame after 3.2 s.
engine::Routine TipManager::TipAllFunction() {
    // For a death at 0 s, the first instance shows the level-up panel at 2 s and switches the
    // blur's animator on at 3 s; the second brings the continue button just after 4.2 s.
    co_await engine::WaitSeconds(2);
    if (tip) {
        // Cleared before this branch waits, so the instance resuming a frame later finds the step
        // taken.
        tip = false;
        ShowLevelUp();
        co_await engine::WaitSeconds(1);
        if (engine::Entity* overlay = blur.get()) {
            if (auto* animator = overlay->Get<engine::Animator>()) animator->SetEnabled(true);
        }
        co_await engine::WaitSeconds(1.2);
    } else {
        co_await engine::WaitSeconds(1.2);
    }
    if (tip2) {
        SetActive(itemDetail, true);
        tip2 = false;
    }
    co_await engine::WaitSeconds(1);
    if (tip3) {
        engine::Prefs::SetInt(keys::TipScene, 1);
        SetActive(detContButon, true);
        tip3 = false;
    }
}

engine::Routine TipManager::MoveNumber() {
    float t = 0;
    // A duration of 0 or less skips the loop, so the division below never meets a zero.
    while (t < duration) {
        // From 0 to 100 over 1 s, t = 0.25 gives 25; the first pass has t = 0 and shows
        // startValue.
        const float value = startValue + engine::math::Clamp01(t / duration) * (endValue - startValue);
        UpdatePercentageText(value);
        LogValue(value);
        t += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    LogValue(endValue);
}

void TipManager::UpdatePercentageText(float percentage) {
    engine::Text* label = percentageText.get();
    if (!label) return;
    // A value of 56.5 is rounded to 57 first; %.0f alone would normally take the tie to the even
    // 56.
    char buffer[32];
    // "{0:F0}": halves round away from zero.
    std::snprintf(buffer, sizeof buffer, "%.0f%%", std::round(percentage));
    label->text = buffer;
}

void TipManager::DetailContButton() { SetActive(rankPanel, true); }

void TipManager::RankButton() {
    SetActive(rankPanel, false);
    SetActive(loadingPanel, true);
}

}  // namespace game
