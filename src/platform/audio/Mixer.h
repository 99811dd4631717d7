#pragma once
#include <array>
#include <atomic>
#include <cstdint>

#include "platform/audio/AudioBus.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/CommandRing.h"
#include "platform/audio/PlayParams.h"
#include "platform/audio/VoiceHandle.h"

namespace engine {

// Mixes a fixed set of voices into interleaved stereo float frames at kSampleRate.
//
// Two sides. The control calls (Play, Stop, Update, SetBusVolume, ...) belong to one thread,
// the game's: they only queue a command and return. Render belongs to another, the audio
// device's: it applies the queued commands, then mixes. Tests call both from one thread.
// Nothing allocates after construction.
//
// A new sound takes a free voice; a group at its cap gives up its oldest voice; with every
// voice busy, the oldest voice of the lowest priority at or below the new sound's is taken,
// and a sound outranked by every voice is dropped. Gain changes, starts and stops are ramped
// so nothing clicks. A peak limiter with an instant attack sits behind the sum: the output
// never leaves [-kCeiling, kCeiling], however many voices pile up.
class Mixer {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kMaxVoices = 64;
    static constexpr int kGroups = 16;
    static constexpr float kCeiling = 0.98f;
    // Headroom before the limiter: a few loud voices together stay clear of it.
    static constexpr float kMasterGain = 0.7f;

    explicit Mixer(int voices = 32);
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Control side. A full command queue drops the call.
    VoiceHandle Play(const AudioClip& clip, const PlayParams& params);
    void Stop(VoiceHandle voice, float fadeSeconds = 0.005f);
    // New volume, pan and pitch for a playing voice.
    void Update(VoiceHandle voice, float volume, float pan, float pitch);
    // 0..1.
    void SetBusVolume(AudioBus bus, float volume);
    // A paused bus fades out and holds its voices where they are until resumed.
    void SetBusPaused(AudioBus bus, bool paused);
    // At most `voices` voices of the group play at once (default: no cap).
    void SetGroupLimit(int group, int voices);
    void StopAll();
    // Forgets queued commands. Only while no Render can run (the device is closed).
    void DiscardPending();

    // Audio side: `frames` stereo frames into `stereo` (2 floats each), overwritten.
    void Render(float* stereo, int frames);

    int voiceCount() const { return voiceCount_; }
    // Voices sounding or waiting for their delay after the last Render.
    int activeVoices() const { return active_.load(std::memory_order_relaxed); }

private:
    struct Voice {
        enum class State : uint8_t { Free, Playing, Releasing };
        State state = State::Free;
        uint32_t id = 0;
        uint64_t serial = 0;
        const AudioClip* clip = nullptr;
        const int16_t* data = nullptr;
        uint32_t length = 0;
        // 32.32 fixed-point read position and step per output frame.
        uint64_t position = 0;
        uint64_t step = 0;
        int delayFrames = 0;
        PlayParams params;
        float gainL = 0, gainR = 0;
        float targetL = 0, targetR = 0;
        float stepL = 0, stepR = 0;
        int rampFrames = 0;
        int releaseFrames = 0;
    };

    void Send(const MixerCommand& command);
    void Apply(const MixerCommand& command);
    void Start(const MixerCommand& command);
    Voice* Allocate(int priority, int group);
    Voice* Find(uint32_t id);
    void Retarget(Voice& v);
    void MixVoice(Voice& v, float* out, int frames);
    template <bool Ramp>
    int MixSpan(Voice& v, float* out, int frames);
    void Limit(float* out, int frames);

    // Control side.
    CommandRing ring_;
    uint32_t nextId_ = 0;

    // Audio side.
    std::array<Voice, kMaxVoices> voices_{};
    int voiceCount_;
    uint64_t serial_ = 0;
    std::array<float, kAudioBusCount> busVolume_{};
    std::array<bool, kAudioBusCount> busPaused_{};
    std::array<int, kGroups> groupLimit_{};
    float limiterGain_ = 1;
    std::atomic<int> active_{0};
};

}  // namespace engine
