#pragma once
#include "platform/core/Math.h"
#include "platform/core/Script.h"

namespace game {

// Shakes its entity's local position around where it rested when activated, for
// shakeDuration "shake units" running down decreaseFactor per second, then puts it back and
// switches itself off. With the player's reduced-motion setting on, nothing shakes.
class CameraShake : public engine::Script {
private:
    float shakeDuration = 0;
    float shakeAmount = 0;
    float decreaseFactor = 1;

public:
    bool shaketrue = false;

private:
    engine::Vector3 originalPos{0};

public:
    void OnActivate() override;
    void OnFrame() override;

    // Switches the script on and starts a shake of `amount` radius.
    void ShakeCamera(float duration, float amount);

    void Fields(engine::FieldVisitor& v) override { v("shaketrue", shaketrue); }
};

}  // namespace game
