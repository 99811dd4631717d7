#include "flow/MusicSynth.h"

#include <cmath>

#include "platform/audio/SoundSynth.h"

namespace game {
namespace {

using Synth = engine::SoundSynth;
using Wave = Synth::Wave;

constexpr int kBars = 8;
constexpr int kBeatsPerBar = 4;
constexpr float kMusicPeak = 0.8f;

float Hz(int midi) { return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f); }

// A chord as its root, third and fifth (MIDI numbers in the octave of middle C).
struct Chord {
    int root, third, fifth;
};

void Note(Synth& s, Wave wave, int midi, float start, float length, float amplitude, float attack, float decay,
          float release) {
    s.Add(Synth::Tone{.wave = wave, .start = start, .length = length, .freq = Hz(midi), .amplitude = amplitude,
                      .envelope = {attack, decay, release}});
}

void Hit(Synth& s, float start, float length, float amplitude, float decay, float cutoff, bool band) {
    s.Add(Synth::Noise{.start = start, .length = length, .amplitude = amplitude, .envelope = {0.001f, decay, 0.005f},
                       .cutoff = cutoff, .band = band});
}

}  // namespace

engine::AudioClip MusicSynth::Garage() {
    const float beat = 60.0f / 96;
    const Chord chords[] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    Synth s(beat * kBeatsPerBar * kBars, true, 101);
    const int pattern[] = {0, 1, 2, 1, 2, 3, 2, 1};
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord c = chords[bar % 4];
        const float t0 = bar * kBeatsPerBar * beat;
        const float barLength = kBeatsPerBar * beat;
        // Pad: the chord held through the bar, its release ringing into the next.
        for (int n : {c.root, c.third, c.fifth}) Note(s, Wave::Triangle, n, t0, barLength + 0.3f, 0.1f, 0.25f, 0, 0.5f);
        // Bass on beats one and three.
        for (int half = 0; half < 2; ++half) Note(s, Wave::Sine, c.root - 24, t0 + half * 2 * beat, 2 * beat, 0.45f, 0.01f, 0.6f, 0.1f);
        // A gentle arpeggio in eighths, left out of every fourth bar to breathe.
        if (bar % 4 == 3) continue;
        const int tones[] = {c.root + 12, c.third + 12, c.fifth + 12, c.root + 24};
        for (int i = 0; i < 8; ++i) Note(s, Wave::Sine, tones[pattern[i]], t0 + i * beat / 2, beat, 0.16f, 0.005f, 0.18f, 0.05f);
    }
    // Soft shaker on the off-beats.
    for (int i = 0; i < kBars * kBeatsPerBar; ++i) Hit(s, (i + 0.5f) * beat, 0.06f, 0.05f, 0.02f, 7500, true);
    s.Normalize(kMusicPeak);
    return s.Build();
}

engine::AudioClip MusicSynth::Arena() {
    const float beat = 60.0f / 124;
    const Chord chords[] = {{57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}};
    Synth s(beat * kBeatsPerBar * kBars, true, 202);
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord c = chords[bar % 4];
        const float t0 = bar * kBeatsPerBar * beat;
        for (int n : {c.root, c.third, c.fifth}) Note(s, Wave::Saw, n, t0, kBeatsPerBar * beat, 0.035f, 0.05f, 0, 0.15f);
        // Driving bass in eighths.
        for (int i = 0; i < 8; ++i) {
            const int note = c.root - 24 + (i == 7 ? 12 : 0);
            Note(s, Wave::Square, note, t0 + i * beat / 2, beat / 2, 0.16f, 0.003f, 0.12f, 0.02f);
        }
        // The second half adds a sixteenth-note lead over the chords.
        if (bar >= 4) {
            const int tones[] = {c.root + 12, c.fifth + 12, c.third + 12, c.fifth + 12};
            for (int i = 0; i < 16; ++i) Note(s, Wave::Square, tones[i % 4], t0 + i * beat / 4, beat / 4, 0.05f, 0.002f, 0.06f, 0.01f);
        }
    }
    for (int i = 0; i < kBars * kBeatsPerBar; ++i) {
        const float t = i * beat;
        // Kick on every beat: a falling sine thump.
        Synth::Tone kick;
        kick.wave = Wave::Sine;
        kick.start = t;
        kick.length = 0.25f;
        kick.freq = 150;
        kick.freqEnd = 42;
        kick.amplitude = 0.7f;
        kick.envelope = {0.001f, 0.1f, 0.02f};
        s.Add(kick);
        // Snare on two and four.
        if (i % 2 == 1) {
            Hit(s, t, 0.2f, 0.35f, 0.07f, 1800, true);
            Note(s, Wave::Triangle, 55, t, 0.1f, 0.15f, 0.001f, 0.04f, 0.01f);
        }
        Hit(s, t + beat / 2, 0.05f, 0.12f, 0.015f, 7800, true);
    }
    s.Normalize(kMusicPeak);
    return s.Build();
}

}  // namespace game
