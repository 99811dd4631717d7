/*
 * ShakeCamera sets the timer and enables the script; OnFrame then jitters the position until the
 * time runs out, restores it and disables the script.
 */
#include "cosmetics/CameraShake.h"

#include "flow/Setting.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace game {

void CameraShake::OnActivate() { originalPos = transform().localPosition(); }

void CameraShake::ShakeCamera(float duration, float amount) {
    if (ReadSetting(settings::ReducedMotion) == 1) return;
    SetEnabled(true);
    // A call during a shake replaces its time and radius.
    shakeDuration = duration;
    shakeAmount = amount;
    shaketrue = true;
}

void CameraShake::OnFrame() {
    if (!shaketrue) return;
    // "> 0" is false for NaN, so a bad duration ends the shake instead of running forever.
    if (shakeDuration > 0) {
        // Offsets start from the rest position, not the last one, so the jitter cannot drift away.
        transform().SetLocalPosition(originalPos + engine::Random::insideUnitSphere() * shakeAmount);
        shakeDuration -= engine::Time::deltaTime() * decreaseFactor;
    } else {
        transform().SetLocalPosition(originalPos);
        shaketrue = false;
        SetEnabled(false);
    }
}

}  // namespace game
