/*
 * Decides which sounds reach the mixer and manages the clips, the looping sounds and the device
 * around it. A one-shot play needs an open device and a valid clip, then must pass its group's
 * limits, before the mixer gets it; placed sounds first have volume and pan set by the listener.
 * EndFrame must run once a frame: it takes over finished clips, resets the group counts, ends
 * loops that were not refreshed and polls the device. The mixer is created at the first OpenDevice
 * and kept when the device is lost.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "platform/audio/Audio.h"
#include "platform/audio/SdlAudioOutput.h"
#include "platform/core/Log.h"
#include "platform/core/Threads.h"
#include "platform/core/World.h"

namespace engine {
namespace {

constexpr float kSustainFade = 0.08f;

}  // namespace

AudioSystem::AudioSystem(World& world) : world_(world) { Audio::SetCurrent(this, &world_); }

AudioSystem::~AudioSystem() {
    if (making_.valid()) making_.wait();
    // The device's thread reads clips_ through the voices, and clips_ is destroyed before output_
    // as it is declared later, so the device has to be closed first.
    if (output_) output_->Close();
    output_.reset();
    Audio::SetCurrent(nullptr, &world_);
}

void AudioSystem::UseOutput(std::unique_ptr<AudioOutput> output) {
    if (open_ || !output) return;
    output_ = std::move(output);
}

bool AudioSystem::OpenDevice() {
    if (open_) return true;
    if (!mixer_) mixer_ = std::make_unique<Mixer>(kVoices);
    if (!output_) output_ = std::make_unique<SdlAudioOutput>();
    std::string error;
    open_ = output_->Open(*mixer_, error);
    if (!open_) Log::Warning("Audio: no sound device (" + error + "); the game plays on silently");
    return open_;
}

void AudioSystem::SetClips(std::vector<AudioClip> clips) {
    if (!clips_.empty()) {
        Log::Warning("Audio: the clips are already set; the new set is ignored");
        return;
    }
    clips_ = std::move(clips);
    playCounts_.assign(clips_.size(), 0);
}

void AudioSystem::SetClipsLater(std::function<std::vector<AudioClip>()> make) {
    if (!clips_.empty() || making_.valid() || !make) return;
    // Without threads (the web build) the clips are made at the first frame end instead.
    making_ = std::async(kHaveThreads ? std::launch::async : std::launch::deferred, [make = std::move(make)] {
        const auto begin = std::chrono::steady_clock::now();
        Made made{make(), 0};
        made.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
        return made;
    });
}

const AudioClip* AudioSystem::clip(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= clips_.size()) return nullptr;
    return &clips_[static_cast<size_t>(index)];
}

int AudioSystem::PlayCount(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= playCounts_.size()) return 0;
    return playCounts_[static_cast<size_t>(index)];
}

// Changes params as well as judging them: the third play of a group in a frame, with spreadSeconds
// 0.02, has 2 x 0.02 = 0.04 s added to its delay. A refused play is not counted. A group outside
// the valid range has no limits here.
bool AudioSystem::Admit(PlayParams& params) {
    if (paused_ && params.bus == AudioBus::Effects) return false;
    if (params.group < 0 || params.group >= Mixer::kGroups) return true;
    const SoundGroup& group = groups_[static_cast<size_t>(params.group)];
    GroupFrame& frame = frames_[static_cast<size_t>(params.group)];
    const double now = world_.time().time;
    // last starts far in the past, so a group's first play passes. Two plays at the same time
    // value differ by 0, so a positive interval refuses the second.
    if (group.minInterval > 0 && now - frame.last < group.minInterval) return false;
    if (group.maxPerFrame > 0 && frame.plays >= group.maxPerFrame) return false;
    params.delay += static_cast<float>(frame.plays) * group.spreadSeconds;
    ++frame.plays;
    frame.last = now;
    return true;
}

VoiceHandle AudioSystem::Play(int index, PlayParams params) {
    const AudioClip* c = clip(index);
    // Admit comes last because it counts the play: a call without a device or clip must not use up
    // the group's allowance.
    if (!active() || !c || !Admit(params)) return {};
    ++playCounts_[static_cast<size_t>(index)];
    return mixer_->Play(*c, params);
}

void AudioSystem::Place(PlayParams& params, Vector3 position) const {
    const AudioListener::Heard heard = listener_.Hear(position);
    params.volume *= heard.gain;
    params.pan = heard.pan;
}

VoiceHandle AudioSystem::PlayAt(int index, PlayParams params, Vector3 position) {
    if (!active()) return {};
    const float volume = params.volume;
    Place(params, position);
    // Compared with the requested volume, so a quiet sound is not dropped for being quiet. Leaving
    // before Play keeps inaudible sounds out of the group counts.
    if (params.volume <= 0.001f * volume) return {};
    return Play(index, params);
}

void AudioSystem::Sustain(uint64_t key, int index, PlayParams params, const Vector3* position, float holdSeconds) {
    const AudioClip* c = clip(index);
    if (!active() || !c || (paused_ && params.bus == AudioBus::Effects)) return;
    if (position) Place(params, *position);
    const double until = world_.time().time + std::max(0.0f, holdSeconds);
    SustainEntry* free = nullptr;
    SustainEntry* soonest = nullptr;
    // The whole table is searched before a slot is used, since the key may sit after a free entry.
    // Admit is not called, so group intervals and per-frame caps do not limit loops.
    for (SustainEntry& e : sustains_) {
        if (e.voice && e.key == key) {
            mixer_->Update(e.voice, params.volume, params.pan, params.pitch);
            e.until = until;
            return;
        }
        if (!e.voice) {
            if (!free) free = &e;
        } else if (!soonest || e.until < soonest->until) {
            soonest = &e;
        }
    }
    // A full table gives up the sound that would have ended first.
    SustainEntry* slot = free ? free : soonest;
    if (slot->voice) mixer_->Stop(slot->voice, kSustainFade);
    params.loop = true;
    ++playCounts_[static_cast<size_t>(index)];
    *slot = SustainEntry{key, mixer_->Play(*c, params), until};
}

void AudioSystem::Stop(VoiceHandle voice, float fadeSeconds) {
    if (mixer_) mixer_->Stop(voice, fadeSeconds);
}

void AudioSystem::ConfigureGroup(int group, const SoundGroup& settings) {
    if (group < 0 || group >= Mixer::kGroups) return;
    groups_[static_cast<size_t>(group)] = settings;
    if (mixer_) mixer_->SetGroupLimit(group, settings.maxVoices);
}

void AudioSystem::SetBusVolume(AudioBus bus, float volume) {
    if (mixer_) mixer_->SetBusVolume(bus, volume);
}

void AudioSystem::Pause(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (mixer_) mixer_->SetBusPaused(AudioBus::Effects, paused);
}

void AudioSystem::ExpireSustains(bool all) {
    const double now = world_.time().time;
    for (SustainEntry& e : sustains_) {
        if (!e.voice || (!all && e.until > now)) continue;
        if (mixer_) mixer_->Stop(e.voice, kSustainFade);
        e = SustainEntry{};
    }
}

// Device status is polled once a frame rather than taken from SDL's event queue, which the
// input module drains: a lost device reads as stopped.
void AudioSystem::CheckDevice() {
    if (open_ && output_->Lost()) {
        output_->Close();
        open_ = false;
        lost_ = true;
        // Emptying the table lets a later Sustain start a fresh voice instead of refreshing a
        // handle from before the loss.
        ExpireSustains(true);
        Log::Warning("Audio: the sound device went away; the game plays on silently");
        return;
    }
    // lost_ is set when an open device goes away, so a first open that failed is not retried here.
    // If reopening fails, lost_ stays set for the next device.
    if (lost_ && output_->DeviceAppeared()) {
        // Nothing pulls the mixer while the device is closed: calls made since then are stale.
        mixer_->DiscardPending();
        mixer_->StopAll();
        std::string error;
        if (output_->Open(*mixer_, error)) {
            open_ = true;
            lost_ = false;
            Log::Info("Audio: a sound device is back; sound is on again");
        }
    }
}

void AudioSystem::EndFrame() {
    if (making_.valid() &&
        (!kHaveThreads || making_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)) {
        // get leaves making_ invalid, so this runs once per job; a deferred job does its work
        // inside this call.
        Made made = making_.get();
        size_t bytes = 0;
        for (const AudioClip& c : made.clips) bytes += c.samples.size() * sizeof(int16_t);
        char line[96];
        std::snprintf(line, sizeof line, "Audio: %zu sounds made in %.0f ms (%.1f MB)", made.clips.size(),
                      made.milliseconds, static_cast<double>(bytes) / 1e6);
        Log::Info(line);
        SetClips(std::move(made.clips));
    }
    // Checked after the clips are taken over, so they are set even if no device was ever opened.
    if (!mixer_) return;
    for (GroupFrame& frame : frames_) frame.plays = 0;
    if (open_) ExpireSustains(false);
    CheckDevice();
}

void AudioSystem::Shutdown() {
    if (making_.valid()) making_.wait();
    // The destructor closes the output again, so an output must accept a second Close.
    if (output_) output_->Close();
    open_ = false;
}

}  // namespace engine
