#include <benchmark/benchmark.h>

#include <vector>

#include "flow/SoundBank.h"
#include "platform/audio/Mixer.h"

namespace {

using engine::Mixer;

// One 60 Hz frame of sound (800 stereo frames at 48 kHz) with every one of the 32 voices
// busy: looping game sounds at assorted pans, pitched (the resampling path, the worst case:
// argument 1) or as made (most of the game's sounds: argument 0).
void BM_MixerFrame32Voices(benchmark::State& state) {
    const bool pitched = state.range(0) != 0;
    const std::vector<engine::AudioClip> clips = {game::SoundBank::Make(game::GameSound::SawGrind),
                                                  game::SoundBank::Make(game::GameSound::LaserHum),
                                                  game::SoundBank::Make(game::GameSound::CarDeath)};
    Mixer mixer(32);
    for (int i = 0; i < 32; ++i) {
        engine::PlayParams p;
        p.loop = true;
        p.pitch = pitched ? 0.8f + 0.02f * static_cast<float>(i) : 1.0f;
        p.pan = -1 + static_cast<float>(i) / 16;
        p.volume = 0.5f;
        mixer.Play(clips[static_cast<size_t>(i) % clips.size()], p);
    }
    std::vector<float> out(2 * 800);
    mixer.Render(out.data(), 800);
    for (auto _ : state) {
        mixer.Render(out.data(), 800);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["voices"] = mixer.activeVoices();
}
BENCHMARK(BM_MixerFrame32Voices)->Arg(1)->Arg(0);

// The whole sound set, as made at start-up when a sound device opens.
void BM_SynthesiseSoundSet(benchmark::State& state) {
    size_t bytes = 0;
    for (auto _ : state) {
        const std::vector<engine::AudioClip> clips = game::SoundBank::MakeAll();
        bytes = 0;
        for (const auto& clip : clips) bytes += clip.samples.size() * sizeof(int16_t);
        benchmark::DoNotOptimize(clips.data());
    }
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_SynthesiseSoundSet)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
