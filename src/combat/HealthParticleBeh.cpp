/*
 * Plays two particle effects on activation, then switches the entity off by a routine so that it
 * can be activated again.
 */
#include "combat/HealthParticleBeh.h"

#include "platform/core/Entity.h"
#include "platform/render/ParticleEffect.h"

namespace game {

namespace {

// A missing entity or effect is skipped.
void Play(engine::Entity* e) {
    if (auto* particles = e ? e->Get<engine::ParticleEffect>() : nullptr) particles->Play();
}

}  // namespace

void HealthParticleBeh::OnActivate() {
    Play(&entity());
    Play(entity().child(2));
    StartRoutine(DelayFalse());
}

engine::Routine HealthParticleBeh::DelayFalse() {
    co_await engine::WaitSeconds(kLifetime);
    entity().SetActive(false);
}

}  // namespace game
