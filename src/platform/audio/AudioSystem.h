#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/PlayParams.h"
#include "platform/audio/SoundGroup.h"
#include "platform/audio/VoiceHandle.h"
#include "platform/core/WorldSystem.h"

namespace engine {

class World;

// The world's sound: a mixer of kVoices voices, the device it plays through, the clips, and
// the listener arena sounds are heard from. It does nothing until a device is opened, so a
// headless run that never opens one pays nothing for it: no mixer, no thread, no clips.
// A failing or vanishing device leaves every call a no-op, with one log line; when a device
// comes back it is opened again. Main thread only; the device's thread only runs the mixer.
class AudioSystem : public WorldSystem {
public:
    static constexpr int kVoices = 32;
    static constexpr int kSustains = 16;

    explicit AudioSystem(World& world);
    ~AudioSystem() override;

    SystemRole role() const override { return SystemRole::Audio; }

    // Replaces the SDL device (tests pull the mixer by hand). Before OpenDevice.
    void UseOutput(std::unique_ptr<AudioOutput> output);
    // Opens the sound device; false, with one log line, when there is none.
    bool OpenDevice();
    // The clips every call names by index. Once: a voice may be reading them afterwards.
    void SetClips(std::vector<AudioClip> clips);
    // Makes the clips on a thread of their own and sets them at the first frame end after
    // they are ready, so start-up does not wait for them; the game is silent until then.
    void SetClipsLater(std::function<std::vector<AudioClip>()> make);
    // A device is open and the clips are set: sounds are heard.
    bool active() const { return open_ && !clips_.empty(); }

    VoiceHandle Play(int clip, PlayParams params);
    // Heard from the listener: fall-off and pan by where the sound is.
    VoiceHandle PlayAt(int clip, PlayParams params, Vector3 position);
    // A looping sound under `key` (a saw's grind, a laser's hum): the first call starts it,
    // later ones refresh its volume, pitch and place; it fades out holdSeconds after the last.
    // `position` may be null (not placed).
    void Sustain(uint64_t key, int clip, PlayParams params, const Vector3* position, float holdSeconds);
    void Stop(VoiceHandle voice, float fadeSeconds);
    // Group limits, before the first play of the group.
    void ConfigureGroup(int group, const SoundGroup& settings);
    // 0..1.
    void SetBusVolume(AudioBus bus, float volume);
    // Holds the effects bus (the world's sounds) where it is; new effects are dropped while
    // paused. Interface sounds and music play on.
    void Pause(bool paused);
    bool paused() const { return paused_; }
    // The world's pause (the pause panel, a lost focus) holds the world's sounds too.
    void PauseChanged(bool paused) override { Pause(paused); }

    AudioListener& listener() { return listener_; }
    const AudioClip* clip(int index) const;
    // Plays admitted per clip since the clips were set.
    int PlayCount(int clip) const;
    Mixer* mixer() { return mixer_.get(); }

    void EndFrame() override;
    void Shutdown() override;

private:
    // Fall-off and pan of a sound at `position`, as the listener hears it.
    void Place(PlayParams& params, Vector3 position) const;
    struct GroupFrame {
        int plays = 0;
        double last = -1e9;
    };
    struct SustainEntry {
        uint64_t key = 0;
        VoiceHandle voice;
        double until = 0;
    };

    bool Admit(PlayParams& params);
    void CheckDevice();
    void ExpireSustains(bool all);

    World& world_;
    std::unique_ptr<Mixer> mixer_;
    std::unique_ptr<AudioOutput> output_;
    bool open_ = false;
    bool lost_ = false;
    bool paused_ = false;
    std::vector<AudioClip> clips_;
    struct Made {
        std::vector<AudioClip> clips;
        double milliseconds = 0;
    };
    std::future<Made> making_;
    std::vector<int> playCounts_;
    AudioListener listener_;
    std::array<SoundGroup, Mixer::kGroups> groups_{};
    std::array<GroupFrame, Mixer::kGroups> frames_{};
    std::array<SustainEntry, kSustains> sustains_{};
};

}  // namespace engine
