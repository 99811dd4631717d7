#pragma once
#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace engine {

// A small synthesiser that writes tones and filtered noise into a float buffer and hands it
// over as a clip: enough to make a game's sounds and music from code. Times in seconds,
// frequencies in Hz. A looping buffer wraps what runs past its end back to its start, so a
// note held over the loop point rings on seamlessly. Deterministic for a given seed.
class SoundSynth {
public:
    enum class Wave : uint8_t { Sine, Triangle, Square, Saw };

    // Envelope shared by tones and noise: linear attack, exponential decay with the time
    // constant `decay` (0: held), linear release over the last `release` seconds.
    struct Envelope {
        float attack = 0.002f;
        float decay = 0;
        float release = 0.01f;
    };

    struct Tone {
        Wave wave = Wave::Sine;
        float start = 0;
        float length = 0.1f;
        float freq = 440;
        // Glides exponentially to this by the end; 0: no glide.
        float freqEnd = 0;
        float amplitude = 0.5f;
        Envelope envelope;
        // Amplitude wobble: rate and depth (0..1).
        float tremoloHz = 0;
        float tremoloDepth = 0;
        // Pitch wobble: rate and depth as a fraction of the frequency.
        float vibratoHz = 0;
        float vibratoDepth = 0;
    };

    struct Noise {
        float start = 0;
        float length = 0.1f;
        float amplitude = 0.5f;
        Envelope envelope;
        // A resonant filter over white noise, its cutoff gliding from cutoff to cutoffEnd.
        float cutoff = 8000;
        float cutoffEnd = 0;
        // 0.1 (ringing) .. 2 (flat).
        float damping = 1.4f;
        // Band-pass around the cutoff instead of low-pass.
        bool band = false;
        float tremoloHz = 0;
        float tremoloDepth = 0;
    };

    SoundSynth(float seconds, bool loop = false, uint32_t seed = 1, int sampleRate = 48000);

    void Add(const Tone& tone);
    void Add(const Noise& noise);
    // Scales the whole buffer so its peak is `peak` (nothing for silence).
    void Normalize(float peak);
    float Peak() const;
    const std::vector<float>& samples() const { return buffer_; }
    int sampleRate() const { return rate_; }

    // 16-bit, clamped to full scale.
    AudioClip Build() const;

private:
    long Place(long index) const;
    void Accumulate(long& index, float value);
    float NextNoise();

    std::vector<float> buffer_;
    int rate_;
    bool loop_;
    uint32_t state_;
};

}  // namespace engine
