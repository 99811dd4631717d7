/*
 * Synthesises the game's short sound effects as audio clips, layering tones and filtered noise.
 * Make picks the recipe for a GameSound; the recipe creates its own synth with a fixed length and
 * loop flag, adds its layers and hands the synth to Done, which levels and builds the clip.
 * Nothing is shared or kept between calls, so each call synthesises its clip anew. Layers must all
 * be added before Done, because levelling has to see the whole mix.
 */
#include "flow/EffectSynth.h"

#include "platform/audio/SoundSynth.h"

namespace game {
namespace {

using Synth = engine::SoundSynth;
using Wave = Synth::Wave;

constexpr float kPeak = 0.9f;

// Only the decay of the envelope is set here; attack and release keep the synth's own defaults. A
// recipe that needs other values, tremolo or vibrato changes the returned tone before adding it.
Synth::Tone Tone(Wave wave, float start, float length, float freq, float amplitude, float decay, float freqEnd = 0) {
    return {.wave = wave, .start = start, .length = length, .freq = freq, .freqEnd = freqEnd, .amplitude = amplitude,
            .envelope = {.decay = decay}};
}

// `cutoffEnd` comes after `band` because it has a default, although the initialiser names them the
// other way round. Swapping the two arguments in a call would still compile, since float and bool
// convert silently.
Synth::Noise Noise(float start, float length, float amplitude, float decay, float cutoff, bool band, float cutoffEnd = 0) {
    return {.start = start, .length = length, .amplitude = amplitude, .envelope = {.decay = decay}, .cutoff = cutoff,
            .cutoffEnd = cutoffEnd, .band = band};
}

// Because the finished mix is scaled to one peak, the amplitudes in a recipe matter only relative
// to each other; a layer may exceed 1, as the click in Knock does with 1.2.
engine::AudioClip Done(Synth& s) {
    s.Normalize(kPeak);
    return s.Build();
}

// A struck metal block: the inharmonic partials of a free plate, each dying faster than the
// one below, over a short click. The four takes differ in pitch and partial balance.
engine::AudioClip Knock(int take) {
    const float base[] = {620, 700, 790, 880};
    // `take` is not range-checked and must be 0 to 3; Make passes exactly these.
    const float f0 = base[take];
    Synth s(0.2f, false, 11u + static_cast<uint32_t>(take));
    const float ratios[] = {1.0f, 2.76f, 5.40f, 8.93f};
    const float levels[] = {1.0f, 0.55f + 0.1f * take, 0.35f, 0.2f};
    const float decays[] = {0.055f, 0.035f, 0.022f, 0.012f};
    // Take 0 gives partials at 620, 1711.2, 3348 and 5536.6 Hz. The second partial's level grows
    // with the take, from 0.55 to 0.85.
    for (int i = 0; i < 4; ++i) s.Add(Tone(Wave::Sine, 0, 0.2f, f0 * ratios[i], levels[i], decays[i]));
    s.Add(Noise(0, 0.01f, 1.2f, 0.003f, 6000, false));
    return Done(s);
}

// Loops: whole numbers of cycles in the loop's length, so the seam is silent.
engine::AudioClip SawGrind() {
    // In 0.5 s the 120 Hz buzz completes 60 cycles and the 40 Hz tremolo 20. A new length or
    // frequency must keep these products whole.
    Synth s(0.5f, true, 3);
    Synth::Noise grit = Noise(0, 0.5f, 1.0f, 0, 2600, true);
    grit.damping = 0.5f;
    // Clears attack and release as well as decay; a fade at either end would be heard as a dip on
    // every pass of the loop.
    grit.envelope = {0, 0, 0};
    grit.tremoloHz = 40;
    grit.tremoloDepth = 0.7f;
    s.Add(grit);
    Synth::Tone buzz = Tone(Wave::Saw, 0, 0.5f, 120, 0.25f, 0);
    buzz.envelope = {0, 0, 0};
    buzz.tremoloHz = 40;
    buzz.tremoloDepth = 0.5f;
    s.Add(buzz);
    return Done(s);
}

engine::AudioClip LaserHum() {
    Synth s(0.5f, true, 5);
    // Over 0.5 s these make 55, 110 and 165 cycles, and the 6 Hz tremolo makes 3, so all of them
    // close at the seam.
    const float freqs[] = {110, 220, 330};
    const Wave waves[] = {Wave::Saw, Wave::Sine, Wave::Square};
    const float levels[] = {0.35f, 0.4f, 0.08f};
    for (int i = 0; i < 3; ++i) {
        Synth::Tone t = Tone(waves[i], 0, 0.5f, freqs[i], levels[i], 0);
        t.envelope = {0, 0, 0};
        t.tremoloHz = 6;
        t.tremoloDepth = 0.3f;
        s.Add(t);
    }
    return Done(s);
}

engine::AudioClip GunShot() {
    Synth s(0.25f, false, 7);
    // The noise darkens as its cutoff falls from 5000 to 700, while the sine below it drops from
    // 160 to 50 Hz for the thump.
    s.Add(Noise(0, 0.25f, 1.0f, 0.045f, 5000, false, 700));
    s.Add(Tone(Wave::Sine, 0, 0.2f, 160, 0.8f, 0.04f, 50));
    return Done(s);
}

engine::AudioClip BulletImpact() {
    Synth s(0.14f, false, 9);
    s.Add(Noise(0, 0.12f, 1.0f, 0.02f, 3200, true));
    s.Add(Tone(Wave::Triangle, 0.005f, 0.12f, 1900, 0.4f, 0.02f, 1100));
    return Done(s);
}

engine::AudioClip CarDeath() {
    Synth s(1.3f, false, 13);
    s.Add(Noise(0, 1.3f, 1.0f, 0.32f, 3200, false, 180));
    s.Add(Tone(Wave::Sine, 0, 1.0f, 95, 0.9f, 0.28f, 32));
    // Debris: short crackles that thin out.
    const float at[] = {0.08f, 0.17f, 0.23f, 0.36f, 0.48f, 0.65f};
    // The levels step down from 0.5 to 0.2 while the gaps mostly widen. The loop count must match
    // the entries of `at`.
    for (int i = 0; i < 6; ++i) s.Add(Noise(at[i], 0.05f, 0.5f - 0.06f * i, 0.012f, 4500, true));
    return Done(s);
}

// Notes of a quick rise; `step` seconds apart, each ringing for `ring`.
void Arpeggio(Synth& s, Wave wave, const float* freqs, int count, float step, float ring, float amplitude, float decay) {
    // The last note ends at step * (count - 1) + ring, and the clip has to be long enough for it:
    // HealthPickup needs 0.21 + 0.3 = 0.51 s of its 0.55 s. `count` must not exceed the length of
    // `freqs`.
    for (int i = 0; i < count; ++i) s.Add(Tone(wave, step * i, ring, freqs[i], amplitude, decay));
}

engine::AudioClip HealthPickup() {
    Synth s(0.55f, false, 15);
    const float notes[] = {1047, 1319, 1568, 2093};
    Arpeggio(s, Wave::Triangle, notes, 4, 0.07f, 0.3f, 0.5f, 0.09f);
    return Done(s);
}

engine::AudioClip CoinPickup() {
    Synth s(0.32f, false, 17);
    s.Add(Tone(Wave::Square, 0, 0.07f, 988, 0.3f, 0));
    // Starts exactly where the first note stops and fills the clip: 0.07 + 0.25 = 0.32 s.
    s.Add(Tone(Wave::Square, 0.07f, 0.25f, 1319, 0.3f, 0.09f));
    return Done(s);
}

engine::AudioClip CoinArrive() {
    Synth s(0.16f, false, 19);
    s.Add(Tone(Wave::Sine, 0, 0.16f, 1500, 0.7f, 0.05f, 2400));
    // Start and end are both double those of the tone above, so this layer stays an octave higher
    // throughout the glide.
    s.Add(Tone(Wave::Sine, 0, 0.16f, 3000, 0.2f, 0.03f, 4800));
    return Done(s);
}

// `length` sizes the clip and both layers together. It should stay well above the 0.03 s release
// given to the square wave.
engine::AudioClip Beep(float freq, float length) {
    Synth s(length, false, 21);
    Synth::Tone t = Tone(Wave::Square, 0, length, freq, 0.3f, 0);
    t.envelope.release = 0.03f;
    s.Add(t);
    s.Add(Tone(Wave::Sine, 0, length, freq, 0.4f, 0));
    return Done(s);
}

engine::AudioClip CountdownStart() {
    Synth s(0.7f, false, 23);
    s.Add(Tone(Wave::Square, 0, 0.7f, 1760, 0.25f, 0.3f));
    // Has the 880 Hz pitch of the countdown beeps; the square wave above it adds the octave, which
    // marks the start signal as the different one.
    s.Add(Tone(Wave::Sine, 0, 0.7f, 880, 0.5f, 0.35f));
    return Done(s);
}

engine::AudioClip TimerTick() {
    Synth s(0.09f, false, 25);
    s.Add(Tone(Wave::Sine, 0, 0.09f, 1250, 0.8f, 0.016f));
    s.Add(Noise(0, 0.006f, 0.5f, 0.002f, 7000, false));
    return Done(s);
}

engine::AudioClip LevelComplete() {
    Synth s(1.5f, false, 27);
    const float notes[] = {523, 659, 784};
    Arpeggio(s, Wave::Triangle, notes, 3, 0.12f, 0.3f, 0.5f, 0.15f);
    const float chord[] = {523, 659, 784, 1047};
    for (float f : chord) {
        // The chord enters at 0.36 s, where a fourth arpeggio note would fall (3 * 0.12), and ends
        // at 1.46 s, just inside the clip.
        Synth::Tone t = Tone(Wave::Triangle, 0.36f, 1.1f, f, 0.3f, 0.45f);
        t.vibratoHz = 5;
        t.vibratoDepth = 0.004f;
        s.Add(t);
    }
    return Done(s);
}

engine::AudioClip GameOver() {
    Synth s(1.6f, false, 29);
    const float notes[] = {392, 330, 262};
    Arpeggio(s, Wave::Triangle, notes, 3, 0.3f, 0.35f, 0.5f, 0.2f);
    // Follows the three notes at 3 * 0.3 = 0.9 s and sags from 247 to 196 Hz until the clip ends
    // at 1.6 s.
    s.Add(Tone(Wave::Triangle, 0.9f, 0.7f, 247, 0.5f, 0.3f, 196));
    return Done(s);
}

engine::AudioClip LevelUpFill() {
    Synth s(1.1f, false, 31);
    Synth::Tone rise = Tone(Wave::Triangle, 0, 1.0f, 330, 0.45f, 0, 1320);
    rise.tremoloHz = 14;
    rise.tremoloDepth = 0.5f;
    // Decay 0 holds the level through the two-octave rise; the short attack and release soften its
    // ends.
    rise.envelope = {0.05f, 0, 0.08f};
    s.Add(rise);
    // Enters 0.05 s before the rise ends, an octave above its final 1320 Hz, so no gap separates
    // the two.
    s.Add(Tone(Wave::Sine, 0.95f, 0.15f, 2640, 0.3f, 0.05f));
    return Done(s);
}

engine::AudioClip ChestOpen() {
    Synth s(0.75f, false, 33);
    Synth::Noise creak = Noise(0, 0.35f, 0.6f, 0, 500, true, 1100);
    creak.damping = 0.2f;
    creak.tremoloHz = 28;
    creak.tremoloDepth = 0.8f;
    s.Add(creak);
    // The thud and its noise burst start at 0.35 s, the moment the creak ends.
    s.Add(Tone(Wave::Sine, 0.35f, 0.3f, 130, 0.9f, 0.07f, 60));
    s.Add(Noise(0.35f, 0.1f, 0.4f, 0.02f, 1500, false));
    return Done(s);
}

engine::AudioClip ChestPrize() {
    Synth s(0.95f, false, 35);
    const float notes[] = {1319, 1661, 1976, 2637};
    Arpeggio(s, Wave::Sine, notes, 4, 0.08f, 0.5f, 0.5f, 0.18f);
    s.Add(Noise(0, 0.9f, 0.12f, 0.3f, 7000, true));
    return Done(s);
}

engine::AudioClip UiTap() {
    Synth s(0.05f, false, 37);
    s.Add(Tone(Wave::Sine, 0, 0.05f, 1800, 0.8f, 0.01f));
    s.Add(Noise(0, 0.004f, 0.3f, 0.001f, 6000, false));
    return Done(s);
}

engine::AudioClip PartSnap() {
    Synth s(0.25f, false, 39);
    s.Add(Noise(0, 0.02f, 0.8f, 0.005f, 5000, false));
    s.Add(Tone(Wave::Sine, 0, 0.2f, 240, 0.8f, 0.035f, 180));
    // A second, brighter click 0.06 s after the first makes the snap a double one; the square blip
    // below shares its start.
    s.Add(Noise(0.06f, 0.02f, 0.7f, 0.004f, 6500, true));
    s.Add(Tone(Wave::Square, 0.06f, 0.06f, 1600, 0.2f, 0.012f));
    return Done(s);
}

engine::AudioClip DropRefused() {
    Synth s(0.34f, false, 41);
    s.Add(Tone(Wave::Square, 0, 0.13f, 180, 0.5f, 0));
    // A lower second buzz after 0.04 s of silence (0.13 to 0.17 s), lasting to the clip's end.
    s.Add(Tone(Wave::Square, 0.17f, 0.17f, 150, 0.5f, 0));
    return Done(s);
}

}  // namespace

engine::AudioClip EffectSynth::Make(GameSound sound) {
    switch (sound) {
        case GameSound::SawGrind: return SawGrind();
        case GameSound::Knock1: return Knock(0);
        case GameSound::Knock2: return Knock(1);
        case GameSound::Knock3: return Knock(2);
        case GameSound::Knock4: return Knock(3);
        case GameSound::GunShot: return GunShot();
        case GameSound::BulletImpact: return BulletImpact();
        case GameSound::LaserHum: return LaserHum();
        case GameSound::CarDeath: return CarDeath();
        case GameSound::HealthPickup: return HealthPickup();
        case GameSound::CoinPickup: return CoinPickup();
        case GameSound::CoinArrive: return CoinArrive();
        case GameSound::CountdownBeep: return Beep(880, 0.22f);
        case GameSound::CountdownStart: return CountdownStart();
        case GameSound::TimerTick: return TimerTick();
        case GameSound::LevelComplete: return LevelComplete();
        case GameSound::GameOver: return GameOver();
        case GameSound::LevelUpFill: return LevelUpFill();
        case GameSound::ChestOpen: return ChestOpen();
        case GameSound::ChestPrize: return ChestPrize();
        case GameSound::UiTap: return UiTap();
        case GameSound::PartSnap: return PartSnap();
        case GameSound::DropRefused: return DropRefused();
        // Listed by name instead of under a default label, so that an enumerator added without a
        // recipe can be warned about at build time.
        case GameSound::GarageMusic:
        case GameSound::ArenaMusic:
        case GameSound::Count: break;
    }
    return {};
}

}  // namespace game
