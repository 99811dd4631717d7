#pragma once
#include "platform/core/Entity.h"
#include "platform/core/Ref.h"
#include "platform/core/Script.h"
#include "platform/core/WorldUnique.h"
#include "platform/ui/Text.h"

namespace game {

class TimerText;

// Pauses the arena's match and offers RESUME, SETTINGS and GARAGE. The HUD's pause button,
// the window losing focus, the app going to the background and the escape key pause it
// while the match is running or counting down to its start; after the match has ended (the
// results, the chest room) a pause does nothing. Pausing stops the world (the game clock,
// physics, routines and the game's scripts); RESUME counts 3, 2, 1 on the real clock and then
// lets the world run again. GARAGE asks first, then ends the match as a loss (the match
// clock's Forfeit: the loss's coins, the game over panel's Fail report) and loads the garage.
// Unique per scene through `instance`; runs while the world is paused.
class PausePanel : public engine::Script {
public:
    enum class Stage { Running, Paused, CountingDown, Leaving };
    static constexpr float kCountdownSeconds = 3;

    static engine::WorldUnique<PausePanel> instance;
    static PausePanel* Instance() { return instance.get(); }

    // The panel with the three buttons, the leave confirmation on it, the 3-2-1 (shown as a
    // whole, its number in countdownText) and the settings panel.
    engine::Ref<engine::Entity> panel;
    engine::Ref<engine::Entity> confirm;
    engine::Ref<engine::Entity> countdown;
    engine::Ref<engine::Text> countdownText;
    engine::Ref<engine::Entity> settingsPanel;
    // The match clock that ends a left match.
    engine::Ref<TimerText> timer;

    PausePanel() { SetRunsWhilePaused(true); }

    void OnCreate() override;
    void OnFrame() override;
    void Fields(engine::FieldVisitor& v) override;

    // Each does nothing where it does not apply, however often it is called.
    void Pause();
    void Resume();
    void OpenSettings();
    // The home panel's cog: pause, with the settings on top.
    void PauseForSettings();
    void AskLeave();
    void CancelLeave();
    // Only from the confirmation.
    void Leave();

    // The match is running or counting down to its start.
    bool CanPause() const;
    Stage stage() const { return stage_; }

private:
    void HoldMatch(bool held);
    void ShowCountdown(float secondsLeft);

    Stage stage_ = Stage::Running;
    float countdownLeft_ = 0;
};

}  // namespace game
