#pragma once
#include "platform/core/Entity.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Script.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

// The match clock on the HUD. Counts totalTime down every frame while its entity is active
// (whatever the game state, so the entity must be active only during a match), warns at 30
// seconds, shows a big count for the last ten, and ends the match once: a win when the time
// is up or exactly six cars have died with the player alive, else a loss when the player car
// is dead (10 coins into "CollectCoin" at once). The win is checked first. Ending closes the
// HUD after 0.5 s, sets Pause and opens the result panel after 1 s, through the game
// manager's panel manager.
class TimerText : public engine::Script {
public:
    float totalTime = 120;

private:
    float currentTime = 0;

public:
    engine::Ref<engine::Text> timerText;
    // The player car's root (its ParentCalculater tells whether the player is dead).
    engine::Ref<engine::Entity> _mainPlayer;

private:
    bool end = false;

public:
    // Carries a Text and an Animator: the 30-second warning and the last-ten-seconds count.
    engine::Ref<engine::Entity> warningText;

private:
    bool thirtysecond = false;
    bool forfeited_ = false;

public:
    // The game over panel's coin line.
    engine::Ref<engine::Text> _coinText;

    void OnStart() override;
    void OnFrame() override;

    engine::Routine DelayWarnigTextFalse();
    // Ends the match as a loss, as the player car's death does (10 coins, the game over
    // panel after a second); nothing once the match has ended. Leaving a paused match uses it.
    void Forfeit();

    float remainingTime() const { return currentTime; }
    bool ended() const { return end; }
    // The match was ended by Forfeit rather than by the player car's death.
    bool forfeited() const { return forfeited_; }

    void Fields(engine::FieldVisitor& v) override {
        v("totalTime", totalTime);
        v("timerText", timerText);
        v("_mainPlayer", _mainPlayer);
        v("warningText", warningText);
        v("_coinText", _coinText);
    }

private:
    bool PlayerDead() const;
    void EndMatch(bool won);
    // A loss: 10 coins into "CollectCoin" at once and the game over panel.
    void Lose();
    void UpdateDisplay();
    void ShowThirtySecondWarning();
    void ShowCountdown(int seconds);
};

}  // namespace game
