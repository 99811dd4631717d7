#pragma once
#include "flow/HapticTypes.h"
#include "platform/core/Script.h"
#include "platform/services/HapticPreset.h"

namespace game {

// Plays vibrations through the haptics service, optionally repeated with a pause between
// repeats. Sits on the game manager's entity. Each request is its own routine of this
// script, so overlapping requests each play their presets.
class TapticManager : public engine::Script {
public:
    // `count` vibrations of `type`, `delay` seconds apart (0: one per frame). Nothing on a
    // device without haptics, or with the player's haptics setting off.
    void Impact(HapticTypes type, float delay, int count);
    // Success: five light taps 0.1 s apart; Failure: one failure preset; others nothing.
    void ImpactPattern(HapticTypes type);
    // The preset for a type; LightImpact for any value outside the enumeration.
    static engine::HapticPreset GetType(HapticTypes type);

    engine::Routine _Impact(HapticTypes type, float delay, int count);
};

}  // namespace game
