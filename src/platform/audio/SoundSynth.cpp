/*
 * Renders tones and filtered noise sample by sample and sums them into one float buffer. Each Add
 * shapes its source with a Fade and optional tremolo, then hands the samples to Accumulate, which
 * wraps or drops those beyond the end. Normalize scales only what has been added so far, so it
 * belongs after the last Add and before Build, which converts to 16 bits. Noise calls share one
 * generator state, so their order changes the result.
 */
#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr int kTableSize = 4096;
constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

const std::array<float, kTableSize + 1>& SineTable() {
    static const std::array<float, kTableSize + 1> table = [] {
        std::array<float, kTableSize + 1> t{};
        for (int i = 0; i <= kTableSize; ++i) t[i] = std::sin(kTwoPi * static_cast<float>(i) / kTableSize);
        return t;
    }();
    return table;
}

// Expects a phase from 0 up to but not including 1. Phase 0.3 gives x = 1228.8, so the result lies
// 0.8 of the way from entry 1228 to 1229; the table's extra last entry serves as the neighbour of
// 4095.
float Sine(float phase) {
    const auto& table = SineTable();
    const float x = phase * kTableSize;
    const int i = static_cast<int>(x);
    const float f = x - static_cast<float>(i);
    return table[i] + (table[i + 1] - table[i]) * f;
}

// Rounds off the steps of a naive saw or square (polynomial band-limited step), so high notes
// do not alias into a hiss.
float Blep(float t, float dt) {
    // The correction runs from -1 just after the step to 0 one sample later, and from 0 to 1 over
    // the sample before it. A saw that would jump from 1 to -1 thus meets at 0 from both sides.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

float Wrap(float phase) { return phase - std::floor(phase); }

float Oscillate(SoundSynth::Wave wave, float phase, float dt) {
    switch (wave) {
        case SoundSynth::Wave::Sine: return Sine(phase);
        case SoundSynth::Wave::Triangle: return 4 * std::fabs(phase - 0.5f) - 1;
        case SoundSynth::Wave::Saw: return 2 * phase - 1 - Blep(phase, dt);
        case SoundSynth::Wave::Square:
            // The rising edge at phase 0 adds the correction; the falling edge at 0.5 subtracts
            // it, found by shifting the phase half a cycle.
            return (phase < 0.5f ? 1.0f : -1.0f) + Blep(phase, dt) - Blep(Wrap(phase + 0.5f), dt);
    }
    return 0;
}

// The envelope sample by sample: the decay as one multiplication per sample.
class Fade {
public:
    Fade(const SoundSynth::Envelope& e, float length, int rate)
        : attack_(std::max(0L, std::lround(e.attack * static_cast<float>(rate)))),
          release_(std::max(0L, std::lround(e.release * static_cast<float>(rate)))),
          count_(std::lround(length * static_cast<float>(rate))),
          decay_(e.decay > 0 ? std::exp(-1.0f / (e.decay * static_cast<float>(rate))) : 1.0f) {}

    // Call once per sample with i rising from 0, because held_ decays with each call after the
    // attack. The release scales whatever level is left, so in a short sound it can overlap the
    // attack. Zero-length attack or release skips its branch and never divides by zero.
    float Next(long i) {
        float level = i < attack_ ? static_cast<float>(i) / static_cast<float>(attack_) : held_;
        if (i >= attack_) held_ *= decay_;
        const long left = count_ - i;
        if (left < release_) level *= static_cast<float>(left) / static_cast<float>(release_);
        return level;
    }

private:
    long attack_, release_, count_;
    float decay_;
    float held_ = 1;
};

}  // namespace

// At least one sample is kept, so Place never takes a remainder by 0. A zero seed becomes 1
// because the xorshift generator would stay at 0 forever.
SoundSynth::SoundSynth(float seconds, bool loop, uint32_t seed, int sampleRate)
    : buffer_(static_cast<size_t>(std::max(1.0f, std::ceil(std::max(0.0f, seconds) * static_cast<float>(std::max(1, sampleRate))))), 0.0f),
      rate_(std::max(1, sampleRate)),
      loop_(loop),
      state_(seed != 0 ? seed : 1) {}

// Where a sound starting at sample `index` begins writing: a looping buffer wraps it in, a
// plain one keeps it (Accumulate drops what falls outside).
long SoundSynth::Place(long index) const {
    const long n = static_cast<long>(buffer_.size());
    if (!loop_) return index;
    // The remainder keeps the sign of the index: with 100 samples, -30 stays -30 and becomes 70
    // below.
    index %= n;
    return index < 0 ? index + n : index;
}

void SoundSynth::Accumulate(long& index, float value) {
    const long n = static_cast<long>(buffer_.size());
    if (index >= 0 && index < n) buffer_[static_cast<size_t>(index)] += value;
    if (++index == n && loop_) index = 0;
}

float SoundSynth::NextNoise() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) * (2.0f / 4294967296.0f) - 1.0f;
}

void SoundSynth::Add(const Tone& tone) {
    long at = Place(std::lround(tone.start * static_cast<float>(rate_)));
    const long count = std::lround(tone.length * static_cast<float>(rate_));
    if (count <= 0 || tone.freq <= 0) return;
    const float inv = 1.0f / static_cast<float>(rate_);
    const float end = tone.freqEnd > 0 ? tone.freqEnd : tone.freq;
    // The glide as one multiplication per sample.
    const float ratio = std::pow(end / tone.freq, 1.0f / static_cast<float>(count));
    float freq = tone.freq;
    float phase = 0, tremolo = 0, vibrato = 0;
    Fade fade(tone.envelope, tone.length, rate_);
    for (long i = 0; i < count; ++i) {
        float f = freq;
        if (tone.vibratoDepth > 0) {
            f *= 1 + tone.vibratoDepth * Sine(vibrato);
            vibrato = Wrap(vibrato + tone.vibratoHz * inv);
        }
        // Capped at half a cycle per sample, so one subtraction is enough to wrap the phase and
        // Blep's two edge zones cannot overlap.
        const float dt = std::min(0.5f, f * inv);
        float v = Oscillate(tone.wave, phase, dt) * tone.amplitude * fade.Next(i);
        if (tone.tremoloDepth > 0) {
            // With depth 0.4 the gain swings between 1 and 0.6, so tremolo only ever lowers the
            // level.
            v *= 1 - tone.tremoloDepth * 0.5f * (1 + Sine(tremolo));
            tremolo = Wrap(tremolo + tone.tremoloHz * inv);
        }
        Accumulate(at, v);
        phase += dt;
        if (phase >= 1) phase -= 1;
        freq *= ratio;
    }
}

void SoundSynth::Add(const Noise& noise) {
    long at = Place(std::lround(noise.start * static_cast<float>(rate_)));
    const long count = std::lround(noise.length * static_cast<float>(rate_));
    if (count <= 0) return;
    const float inv = 1.0f / static_cast<float>(rate_);
    // The state-variable filter is stable up to about a sixth of the sample rate.
    const float top = static_cast<float>(rate_) / 6;
    const float from = std::clamp(noise.cutoff, 20.0f, top);
    const float to = std::clamp(noise.cutoffEnd > 0 ? noise.cutoffEnd : noise.cutoff, 20.0f, top);
    const float ratio = std::pow(to / from, 1.0f / static_cast<float>(count));
    const float damping = std::clamp(noise.damping, 0.1f, 2.0f);
    float cutoff = from, low = 0, band = 0, tremolo = 0, f = 0;
    Fade fade(noise.envelope, noise.length, rate_);
    for (long i = 0; i < count; ++i) {
        // The coefficient follows the glide every 16 samples: far finer than can be heard.
        if ((i & 15) == 0) f = 2 * std::sin(std::numbers::pi_v<float> * cutoff * inv);
        // The order matters: high is taken from the previous low and band, then low uses the band
        // just updated. At 48000 Hz a cutoff of 8000 makes f equal to 1.
        const float high = NextNoise() - low - damping * band;
        band += f * high;
        low += f * band;
        float v = (noise.band ? band : low) * noise.amplitude * fade.Next(i);
        if (noise.tremoloDepth > 0) {
            v *= 1 - noise.tremoloDepth * 0.5f * (1 + Sine(tremolo));
            tremolo = Wrap(tremolo + noise.tremoloHz * inv);
        }
        Accumulate(at, v);
        cutoff *= ratio;
    }
}

float SoundSynth::Peak() const {
    float peak = 0;
    for (float v : buffer_) peak = std::max(peak, std::fabs(v));
    return peak;
}

void SoundSynth::Normalize(float peak) {
    const float current = Peak();
    // Silence would divide by zero and an infinite peak would scale every finite sample to 0, so
    // both leave the buffer as it is.
    if (current <= 0 || !std::isfinite(current)) return;
    const float scale = peak / current;
    for (float& v : buffer_) v *= scale;
}

AudioClip SoundSynth::Build() const {
    AudioClip clip;
    clip.sampleRate = rate_;
    clip.samples.resize(buffer_.size());
    for (size_t i = 0; i < buffer_.size(); ++i) {
        const float v = std::isfinite(buffer_[i]) ? std::clamp(buffer_[i], -1.0f, 1.0f) : 0.0f;
        // The cast cuts towards zero, so half a unit is added away from zero to round to nearest.
        // Full scale gives 32767.5 and then 32767, which still fits; -1 gives -32767.
        clip.samples[i] = static_cast<int16_t>(v * 32767.0f + (v >= 0 ? 0.5f : -0.5f));
    }
    return clip;
}

}  // namespace engine
