#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"

namespace engine {

enum class ParticlePreset { Explosion, Soul, HitSpark, Heal };

// A small burst or stream of CPU particles (little glowing cubes) at the entity. Play starts
// emitting at `rate` per second for `duration` seconds (or until Stop when looping); Emit adds
// a burst at once. Particles live on after Stop until their lifetime ends. At most
// maxParticles live at once (extra ones are not emitted). Has its own random generator, so
// effects never change the game's random sequence.
class ParticleEffect : public Component {
public:
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age;
        float lifetime;
    };

    float duration = 1.0f;
    bool loop = false;
    bool playOnAwake = false;
    float rate = 0.0f;
    int burst = 20;
    float lifetime = 0.8f;
    float speed = 4.0f;
    float spread = 1.0f;
    float gravity = -9.8f;
    float startSize = 0.2f;
    float endSize = 0.0f;
    Color startColor{1, 0.8f, 0.3f, 1};
    Color endColor{1, 0.2f, 0, 0};
    int maxParticles = 256;

    explicit ParticleEffect(ParticlePreset preset = ParticlePreset::Explosion);
    // Copies the settings; the copy starts with no live particles.
    ParticleEffect(const ParticleEffect& other);
    // As a new copy of `other` would start, keeping this one's room for particles.
    void ResetFrom(const ParticleEffect& other);

    void ApplyPreset(ParticlePreset preset);
    // Starts emitting; a preset with a burst emits it at once.
    void Play();
    // Stops emitting; live particles finish their lives.
    void Stop() { playing_ = false; }
    void Emit(int count);
    void Clear() { particles_.clear(); }
    bool isPlaying() const { return playing_; }
    bool isAlive() const { return playing_ || !particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }
    float SizeAt(const Particle& p) const;
    Color ColorAt(const Particle& p) const;

    // Advances emission and particles by `dt` (called by the render system once a frame).
    void Simulate(float dt);

    void Fields(FieldVisitor& v) override;

protected:
    void OnAttach() override;
    void OnDetach() override;

private:
    std::vector<Particle> particles_;
    RandomGenerator random_;
    bool playing_ = false;
    float playTime_ = 0;
    float emitDebt_ = 0;
};

}  // namespace engine
