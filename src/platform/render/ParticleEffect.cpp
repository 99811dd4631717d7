/*
 * Emits and moves short-lived particles on the CPU. Play restarts the clock and may emit a burst,
 * Simulate then turns the rate into whole particles, and both go through Emit, which enforces the
 * limit on live ones. Particles are stored with their own velocity, age and lifetime, while
 * gravity, sizes and colours are read from the effect at each step, so changing those also affects
 * particles already in flight.
 */
#include "platform/render/ParticleEffect.h"

#include <algorithm>

#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RibbonBuilder.h"

namespace engine {

ParticleEffect::ParticleEffect(ParticlePreset preset) : random_(static_cast<uint32_t>(handle().index)) {
    ApplyPreset(preset);
}

ParticleEffect::ParticleEffect(const ParticleEffect& other)
    : Component(other), random_(static_cast<uint32_t>(handle().index)) {
    ResetFrom(other);
}

// Copies are made while a scene loads and pooled copies are reset in place, so an effect
// first played in the match (a car's death, a reused explosion) finds its room made.
void ParticleEffect::ResetFrom(const ParticleEffect& other) {
    Component::operator=(other);
    duration = other.duration;
    loop = other.loop;
    playOnAwake = other.playOnAwake;
    rate = other.rate;
    burst = other.burst;
    lifetime = other.lifetime;
    speed = other.speed;
    spread = other.spread;
    gravity = other.gravity;
    startSize = other.startSize;
    endSize = other.endSize;
    startColor = other.startColor;
    endColor = other.endColor;
    maxParticles = other.maxParticles;
    particles_.clear();
    // clear() keeps the capacity, so this allocates only if the new limit is larger than the room
    // already there. A negative limit counts as zero.
    particles_.reserve(static_cast<size_t>(std::max(0, maxParticles)));
    playing_ = false;
    playTime_ = 0;
    emitDebt_ = 0;
}

// Leaves loop, playOnAwake and maxParticles as they were.
void ParticleEffect::ApplyPreset(ParticlePreset preset) {
    switch (preset) {
        case ParticlePreset::Explosion:
            duration = 0.1f, rate = 0, burst = 40, lifetime = 0.9f, speed = 7, spread = 1, gravity = -6;
            startSize = 0.35f, endSize = 0.05f, startColor = {1, 0.75f, 0.2f, 1}, endColor = {0.4f, 0.1f, 0.05f, 0};
            break;
        case ParticlePreset::Soul:
            duration = 1.5f, rate = 20, burst = 0, lifetime = 1.2f, speed = 1.0f, spread = 0.4f, gravity = 2.5f;
            startSize = 0.2f, endSize = 0, startColor = {0.7f, 0.9f, 1, 0.9f}, endColor = {0.4f, 0.6f, 1, 0};
            break;
        case ParticlePreset::HitSpark:
            duration = 0.05f, rate = 0, burst = 12, lifetime = 0.35f, speed = 6, spread = 1, gravity = -12;
            startSize = 0.12f, endSize = 0, startColor = {1, 0.95f, 0.6f, 1}, endColor = {1, 0.5f, 0.1f, 0};
            break;
        case ParticlePreset::Heal:
            duration = 1.0f, rate = 25, burst = 10, lifetime = 1.0f, speed = 1.5f, spread = 0.6f, gravity = 1.5f;
            startSize = 0.18f, endSize = 0.05f, startColor = {0.3f, 1, 0.4f, 1}, endColor = {0.6f, 1, 0.6f, 0};
            break;
    }
}

void ParticleEffect::Play() {
    // Particles still alive from an earlier run stay and take up room, so the new burst may come
    // out smaller.
    playing_ = true;
    playTime_ = 0;
    emitDebt_ = 0;
    if (burst > 0) Emit(burst);
}

void ParticleEffect::Emit(int count) {
    // With a limit of 256 and 250 alive, a burst of 40 is cut to 6. If the limit was lowered below
    // the live count, room is negative and nothing is emitted.
    const int room = std::max(0, maxParticles) - static_cast<int>(particles_.size());
    count = std::min(count, room);
    if (count <= 0) return;
    if (particles_.capacity() < static_cast<size_t>(maxParticles)) particles_.reserve(maxParticles);
    const Vector3 origin = transform().position();
    const Vector3 up = transform().up();
    for (int i = 0; i < count; ++i) {
        // Spread 0 sends particles straight up and spread 1 in random directions. The tiny upward
        // term gives the sum a direction even if the random point falls at the centre.
        const Vector3 direction = math::SafeNormalize(up * (1.0f - spread) + random_.InsideUnitSphere() * spread + up * 1e-3f);
        // Speed and lifetime vary per particle: a speed of 7 gives 3.5 to 7, and a lifetime of 0.9
        // gives 0.63 to 0.9 seconds.
        particles_.push_back({origin, direction * speed * random_.Range(0.5f, 1.0f), 0.0f,
                              lifetime * random_.Range(0.7f, 1.0f)});
    }
}

void ParticleEffect::Simulate(float dt) {
    if (playing_) {
        playTime_ += dt;
        emitDebt_ += rate * dt;
        const int due = static_cast<int>(emitDebt_);
        // The fraction is carried over so that the rate holds at any frame time. At 25 per second
        // and a dt of 0.1, the debt is 2.5: two are emitted and 0.5 stays, so the next frame
        // reaches 3. Particles refused for lack of room are not made up later.
        emitDebt_ -= static_cast<float>(due);
        if (due > 0) Emit(due);
        // Tested after emitting, so the frame that reaches the duration still emits its share.
        if (!loop && playTime_ >= duration) playing_ = false;
    }
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so this step's gravity already counts in the move. A
        // positive gravity, as in Soul and Heal, makes particles rise.
        p.velocity.y += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

float ParticleEffect::SizeAt(const Particle& p) const {
    // An Explosion particle at age 0.45 of 0.9 is halfway from 0.35 to 0.05, so its size is 0.2.
    // The lower bound on the lifetime prevents a division by zero.
    return math::Lerp(startSize, endSize, math::Clamp01(p.age / std::max(p.lifetime, 1e-4f)));
}

Color ParticleEffect::ColorAt(const Particle& p) const {
    return LerpColor(startColor, endColor, math::Clamp01(p.age / std::max(p.lifetime, 1e-4f)));
}

void ParticleEffect::Fields(FieldVisitor& v) {
    v("duration", duration);
    v("loop", loop);
    v("playOnAwake", playOnAwake);
    v("rate", rate);
    v("burst", burst);
    v("lifetime", lifetime);
    v("speed", speed);
    v("startColor", startColor);
    v("endColor", endColor);
}

void ParticleEffect::OnAttach() {
    world().System<RenderSystem>().Register(*this);
    if (playOnAwake && isActiveAndEnabled()) Play();
}

void ParticleEffect::OnDetach() { world().System<RenderSystem>().Unregister(*this); }

}  // namespace engine
