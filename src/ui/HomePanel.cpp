/*
 * Counts down in a routine and then hands over from the start screen to the match. OnStart
 * launches Countdown, which writes the number, beeps and waits for ScaleNumber in each round, and
 * calls Play after the last one. Play leaves the panel changes to the PanelManager but sets the
 * game state itself, so the match starts even without a PanelManager.
 */
#include "ui/HomePanel.h"

#include <string>

#include "flow/GameManager.h"
#include "flow/PanelManager.h"
#include "flow/SoundManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

const engine::Vector3 kNumberStartScale{2, 2, 1};
const engine::Vector3 kNumberEndScale{1, 1, 0};
constexpr float kNumberSeconds = 1;
constexpr int kRounds = 3;

}  // namespace

void HomePanel::OnStart() { StartRoutine(Countdown()); }

engine::Routine HomePanel::Countdown() {
    for (int i = 0; i < kRounds; ++i) {
        if (engine::Entity* number = targetTransform.get()) {
            if (engine::Text* label = number->Get<engine::Text>()) label->text = std::to_string(startInt);
        }
        // Lowered even when there is no label to write to; the three rounds show 3, 2 and 1 and
        // leave it at 0.
        startInt -= 1;
        SoundManager::Play(GameSound::CountdownBeep);
        // This wait paces the rounds: the next number, or Play, comes only when the shrinking has
        // ended.
        co_await ScaleNumber();
        if (i == kRounds - 1) Play();
    }
    engine::Log::Info("Scaling animation has looped three times.");
}

engine::Routine HomePanel::ScaleNumber() {
    engine::Entity* number = targetTransform.get();
    if (number) number->transform().SetLocalScale(kNumberStartScale);
    float elapsed = 0;
    while (elapsed < kNumberSeconds) {
        // Re-read each frame: the number may be destroyed while the routine waits.
        if (engine::Entity* n = targetTransform.get()) {
            float t = engine::math::Clamp01(elapsed / kNumberSeconds);
            // Halfway, at t = 0.5, the scale is (1.5, 1.5, 0.5).
            n->transform().SetLocalScale(kNumberStartScale + (kNumberEndScale - kNumberStartScale) * t);
        }
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    // The last pass of the loop draws a t below 1, so the exact end scale is set here.
    if (engine::Entity* n = targetTransform.get()) n->transform().SetLocalScale(kNumberEndScale);
    engine::Log::Info("Scale animation has finished.");
}

void HomePanel::Play() {
    SoundManager::Play(GameSound::CountdownStart);
    if (engine::Animator* animator = entity().Get<engine::Animator>()) animator->Play("FadeOut");
    GameManager* manager = GameManager::Instance();
    if (!manager) {
        engine::Log::Warning("HomePanel: no game manager; the match cannot start");
        return;
    }
    PanelManager* panels = manager->panelManager.get();
    // Run by the PanelManager, because switching this panel off stops the panel's own routines.
    if (panels) panels->StartRoutine(panels->_ChangeState(panels->homePanel, false, 1));
    manager->gameState = GameState::Play;
    if (panels) {
        panels->StartRoutine(panels->_ChangeState(panels->hudPanel, true, 1));
    } else {
        engine::Log::Warning("HomePanel: the game manager has no PanelManager; the panels stay as they are");
    }
}

}  // namespace game
