/*
 * Flies one coin in two stages, with a routine deciding when and a per-frame update doing the
 * movement. OnStart looks up the burst and its target's animator, sets a random tilt and starts
 * WaitForSend. That routine picks the spread spot, hands the coin over to the target and clears
 * isSpread, which switches OnLateFrame from easing towards the spot to easing towards the target's
 * origin.
 */
#include "ui/UICoin.h"

#include "flow/GameManager.h"
#include "flow/SoundManager.h"
#include "flow/TapticManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "ui/ScreenPlace.h"
#include "ui/SpreadCollectable.h"

namespace game {

void UICoin::OnStart() {
    spreadCollectable = entity().GetInParent<SpreadCollectable>();
    time = 0;
    repeatTime = 0;
    euler = engine::math::EulerAngles(transform().localRotation());
    euler.z = engine::Random::Range(0.0f, 360.0f);
    randomDelay = engine::Random::Range(0.8f, 1.0f);
    SpreadCollectable* burst = spreadCollectable.get();
    engine::Entity* target = burst ? burst->targetObject.get() : nullptr;
    animator = target ? target->Get<engine::Animator>() : nullptr;
    transform().SetLocalRotation(engine::math::Euler(euler));
    const float size = burst ? burst->startSize : 1;
    transform().SetLocalScale(engine::Vector3(size));
    StartRoutine(WaitForSend());
}

engine::Routine UICoin::WaitForSend() {
    // Scheduled before any early exit, so a coin without a burst or target still disappears. The
    // two waits add up to at most 2 s, inside the 2.5 s lifetime.
    engine::Destroy(&entity(), kLifetime);
    SpreadCollectable* burst = spreadCollectable.get();
    if (!burst) {
        engine::Log::Warning("UICoin: not under a SpreadCollectable; " + entity().name() + " only waits to go");
        co_return;
    }
    ScreenPlace::Reparent(entity(), burst->entity());
    // Read after the reparenting, because the spread spot is a local position under the burst.
    const engine::Vector3 at = transform().localPosition();
    spreadPositon = {at.x + static_cast<float>(engine::Random::Range(-burst->spreadRangeX, burst->spreadRangeX)),
                     at.y + static_cast<float>(engine::Random::Range(-burst->spreadRangeY, burst->spreadRangeY)), at.z};
    co_await engine::WaitSeconds(randomDelay);

    // Looked up again since the burst may have been destroyed during the wait.
    burst = spreadCollectable.get();
    engine::Entity* target = burst ? burst->targetObject.get() : nullptr;
    if (!target) {
        engine::Log::Warning("UICoin: the burst has no target; the coin stays where it spread");
        co_return;
    }
    ScreenPlace::Reparent(entity(), *target);
    // Cleared only once the target is the parent: from then on OnLateFrame heads for local zero,
    // which must mean the target and not the burst.
    isSpread = false;
    co_await engine::WaitSeconds(randomDelay);

    if (engine::Animator* pulse = animator.get()) pulse->Play("CollectableScale");
    SoundManager::CoinArrived();
    GameManager* manager = GameManager::Instance();
    if (TapticManager* taptic = manager ? manager->tapticManager.get() : nullptr) {
        taptic->Impact(HapticTypes::LightImpact, 0, 1);
    }
}

void UICoin::OnLateFrame() {
    const float dt = engine::Time::deltaTime();
    SpreadCollectable* burst = spreadCollectable.get();
    if (!burst) return;
    engine::Transform& t = transform();
    if (isSpread) {
        // A share of the remaining distance: a 0.02 s frame at speed 5 covers a tenth of it. The
        // clamp keeps a long frame from jumping past the goal.
        const float k = engine::math::Clamp01(dt * static_cast<float>(burst->spreadSpeed));
        t.SetLocalPosition(t.localPosition() + (spreadPositon - t.localPosition()) * k);
        return;
    }
    const float k = engine::math::Clamp01(dt * static_cast<float>(burst->speed));
    t.SetLocalPosition(t.localPosition() + (engine::Vector3(0) - t.localPosition()) * k);
    t.SetLocalRotation(engine::math::Slerp(t.localRotation(), engine::Quaternion(1, 0, 0, 0), k));
    const engine::Vector3 scale = t.localScale();
    if (scale.x >= 0) t.SetLocalScale(scale - engine::Vector3(dt));
}

}  // namespace game
