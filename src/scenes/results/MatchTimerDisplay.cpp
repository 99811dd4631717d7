/*
 * Builds the match clock and its warning under the HUD and hands both to one TimerText. That
 * component sits on the clock's own entity, so it is active only while the HUD is, and it reaches
 * the hidden warning through a field. The badge is created before the clock, so it is drawn behind
 * the digits.
 */
#include "scenes/results/MatchTimerDisplay.h"

#include <memory>

#include "combat/TimerText.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "scenes/results/ResultsWidgets.h"

namespace game::results {

TimerText* MatchTimerDisplay::Build(engine::Scene& s, engine::Entity& hud, engine::Entity& playerCar, engine::Text* coinText) {
    // The clock sits over the arena's white walls: a dark badge keeps its white digits readable.
    ResultsWidgets::Paint(*ResultsWidgets::Box(s, hud, "TimerBadge", {0.5f, 1}, {260, 96}, {0, -88}),
                          ResultsWidgets::kPanelColour)
        ->raycastTarget = false;
    engine::Entity* clock = ResultsWidgets::Box(s, hud, "TimerText", {0.5f, 1}, {360, 110}, {0, -90});
    engine::Text* clockLabel = ResultsWidgets::Write(*clock, "02:00", 80);

    engine::Entity* warning = ResultsWidgets::Inactive(ResultsWidgets::Box(s, hud, "WarningText", {0.5f, 0.6f}, {1000, 500}));
    ResultsWidgets::Write(*warning, "", 90, {1, 0.2f, 0.15f, 1});
    // The animator sits on the warning itself, so it is switched on and off together with the
    // text.
    auto* animator = warning->Add<engine::Animator>();
    animator->AddState("Pulse", std::make_shared<engine::AnimationClip>(engine::AnimationClip::Pulse(0.5f, 1, 1.15f)));

    auto* timer = clock->Add<TimerText>();
    timer->timerText = clockLabel;
    timer->_mainPlayer = &playerCar;
    timer->warningText = warning;
    timer->_coinText = coinText;
    return timer;
}

}  // namespace game::results
