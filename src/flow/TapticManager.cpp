/*
 * Repeats haptic presets from routines: ImpactPattern maps a type to a repeat count and pause,
 * Impact checks that vibration is wanted and possible, and _Impact does the playing.
 */
#include "flow/TapticManager.h"

#include "flow/Setting.h"
#include "platform/services/Haptics.h"

namespace game {

void TapticManager::Impact(HapticTypes type, float delay, int count) {
    // Checked once per request; a repeat already running doesn't look at the setting again.
    if (ReadSetting(settings::Haptics) == 0 || !engine::Haptics::Supported()) return;
    StartRoutine(_Impact(type, delay, count));
}

void TapticManager::ImpactPattern(HapticTypes type) {
    switch (type) {
        case HapticTypes::Success: Impact(HapticTypes::LightImpact, 0.1f, 5); break;
        case HapticTypes::Failure: Impact(HapticTypes::Failure, 0, 1); break;
        default: break;
    }
}

engine::HapticPreset TapticManager::GetType(HapticTypes type) {
    switch (type) {
        case HapticTypes::LightImpact: return engine::HapticPreset::LightImpact;
        case HapticTypes::MediumImpact: return engine::HapticPreset::MediumImpact;
        case HapticTypes::HeavyImpact: return engine::HapticPreset::HeavyImpact;
        case HapticTypes::Failure: return engine::HapticPreset::Failure;
        case HapticTypes::Success: return engine::HapticPreset::Success;
    }
    return engine::HapticPreset::LightImpact;
}

engine::Routine TapticManager::_Impact(HapticTypes type, float delay, int count) {
    // A NaN delay would never come due; a negative one waits a frame like 0.
    const float wait = delay > 0 ? delay : 0;
    // The first vibration plays before any wait, and a pause follows the last one too, so five at
    // 0.1 s take about 0.5 s; a count of 0 or less plays nothing.
    for (int i = 0; i < count; ++i) {
        engine::Haptics::Play(GetType(type));
        co_await engine::WaitSeconds(wait);
    }
}

}  // namespace game
