#pragma once
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"

namespace engine {
class Text;
}

namespace game {
class TimerText;
}

namespace game::results {

// The match clock at the top of the HUD and the warning text in the screen's middle (hidden,
// pulsing while shown), driven by a TimerText that watches `playerCar` (the player's car root)
// and writes the loss's "+10" into `coinText`. The HUD must be active only during the match.
class MatchTimerDisplay {
public:
    static TimerText* Build(engine::Scene& s, engine::Entity& hud, engine::Entity& playerCar, engine::Text* coinText);
};

}  // namespace game::results
