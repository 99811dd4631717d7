/*
 * Turns game events into calls on the audio system, taking level, priority, group and bus from
 * SoundBank. One-shot sounds are simply played, while grinds, hums and music are sustained: each
 * call keeps a voice going for a short hold, so it fades unless renewed. OnFrame renews the music
 * and the grinds recorded by Cut; a laser's hum depends on LaserHum being called again. The static
 * calls reach per-scene state through instance, which OnCreate claims and OnDestroy releases.
 */
#include "flow/SoundManager.h"

#include <algorithm>
#include <cmath>

#include "flow/Setting.h"
#include "flow/SoundBank.h"
#include "platform/audio/Audio.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"

namespace game {

engine::WorldUnique<SoundManager> SoundManager::instance;

namespace {

// A cut lasts the saw's one-second stun; its grind fades out shortly after.
constexpr float kGrindHold = 1.1f;
// Longer than a frame at ordinary rates, so a beam that calls LaserHum every frame hums without
// gaps.
constexpr float kHumHold = 0.12f;
constexpr float kMusicHold = 0.25f;
constexpr float kCoinRunGap = 0.4f;

// The sound's own variation never draws from the world's generator, so a seeded run plays
// the same with sound or without.
engine::RandomGenerator variation{0x9e3779b9u};

float Vary(float min, float max) { return variation.Range(min, max); }

engine::PlayParams ParamsOf(GameSound sound) {
    const SoundInfo& info = SoundBank::Info(sound);
    engine::PlayParams p;
    p.volume = info.volume;
    p.priority = info.priority;
    p.group = info.group;
    p.bus = info.bus;
    return p;
}

// The generation in the upper half gives an entity that reuses an index a different key, so it
// doesn't take over the old one's sustained voice.
uint64_t KeyOf(const engine::Entity& e) {
    const engine::Handle h = e.handle();
    return (static_cast<uint64_t>(h.generation) << 32) | h.index;
}

void Tap() { SoundManager::Play(GameSound::UiTap); }

}  // namespace

SoundManager* SoundManager::AddTo(engine::Scene& scene, GameSound music) {
    auto* manager = scene.CreateEntity("SoundManager")->Add<SoundManager>();
    manager->music = music;
    return manager;
}

void SoundManager::Play(GameSound sound) {
    if (!engine::Audio::Active()) return;
    engine::Audio::Play(static_cast<int>(sound), ParamsOf(sound));
}

void SoundManager::PlayAt(GameSound sound, engine::Vector3 position) {
    if (!engine::Audio::Active()) return;
    engine::Audio::PlayAt(static_cast<int>(sound), ParamsOf(sound), position);
}

void SoundManager::Knock(engine::Vector3 position) {
    if (!engine::Audio::Active()) return;
    // Truncation gives 0 to 3, and the bound of 3.999 keeps 4 out, which would pick the sound
    // after the fourth knock; the four must stay consecutive in GameSound.
    const auto take = static_cast<GameSound>(static_cast<int>(GameSound::Knock1) + static_cast<int>(Vary(0, 3.999f)));
    engine::PlayParams p = ParamsOf(take);
    p.volume *= Vary(0.55f, 1.0f);
    p.pitch = Vary(0.82f, 1.22f);
    p.delay = Vary(0, 0.012f);
    engine::Audio::PlayAt(static_cast<int>(take), p, position);
}

void SoundManager::SawCut(engine::Entity& saw) {
    if (!engine::Audio::Active()) return;
    if (SoundManager* manager = instance.get()) {
        manager->Cut(saw);
        return;
    }
    // With no manager to track the cutting rate, the grind plays at its unvaried pitch for one
    // hold.
    const engine::Vector3 at = saw.transform().position();
    engine::Audio::Sustain(KeyOf(saw), static_cast<int>(GameSound::SawGrind), ParamsOf(GameSound::SawGrind), &at, kGrindHold);
}

void SoundManager::LaserHum(const engine::Entity& laser) {
    if (!engine::Audio::Active()) return;
    const engine::Vector3 at = laser.transform().position();
    engine::Audio::Sustain(KeyOf(laser), static_cast<int>(GameSound::LaserHum), ParamsOf(GameSound::LaserHum), &at, kHumHold);
}

void SoundManager::CoinArrived() {
    if (!engine::Audio::Active()) return;
    engine::PlayParams p = ParamsOf(GameSound::CoinArrive);
    if (SoundManager* manager = instance.get()) {
        const double now = engine::Time::timeAsDouble();
        // A first coin has run 0 and pitch 1; the next within 0.4 s has run 1 and pitch 2^(1/12),
        // about 1.06, and run 12 gives 2.
        manager->coinRun_ = now - manager->lastCoin_ < kCoinRunGap ? std::min(manager->coinRun_ + 1, 12) : 0;
        manager->lastCoin_ = now;
        // A semitone up per coin of the run, up to an octave.
        p.pitch = std::pow(2.0f, static_cast<float>(manager->coinRun_) / 12.0f);
    }
    engine::Audio::Play(static_cast<int>(GameSound::CoinArrive), p);
}

void SoundManager::TimerSecond(int seconds) {
    SoundManager* manager = instance.get();
    if (!engine::Audio::Active() || !manager || seconds == manager->lastSecond_) return;
    manager->lastSecond_ = seconds;
    engine::PlayParams p = ParamsOf(GameSound::TimerTick);
    // The last three seconds tick higher.
    if (seconds <= 3) p.pitch = 1.5f;
    engine::Audio::Play(static_cast<int>(GameSound::TimerTick), p);
}

void SoundManager::Cut(engine::Entity& saw) {
    const double now = engine::Time::timeAsDouble();
    Cutting* slot = nullptr;
    // Finds this saw's slot or else the one with the oldest cut, so a ninth saw replaces the
    // longest idle; unused slots, at -1e9, go first.
    for (Cutting& c : cutting_) {
        if (c.saw.get() == &saw) {
            slot = &c;
            break;
        }
        if (!slot || c.last < slot->last) slot = &c;
    }
    // A fresh slot's last cut lies so far back that its first rate is practically 0.
    if (slot->saw.get() != &saw) *slot = Cutting{engine::Ref<engine::Entity>(&saw)};
    // Cuts per second, smoothed over the last few: a saw cutting every second reads about 1.
    const float instant = static_cast<float>(std::min(3.0, 1.0 / std::max(0.2, now - slot->last)));
    // Cuts 1 s apart give 1 and 0.5 s apart give 2; the 0.2 floor prevents division by zero for
    // two cuts in one frame, and the cap is 3. Steady one-second cuts climb 0.5, 0.75, 0.875.
    slot->rate = 0.5f * slot->rate + 0.5f * instant;
    slot->last = now;
    GrindOn();
}

// Every frame a saw is cutting its grind is kept up where the saw is, its pitch following the
// cutting rate and sagging as the cut wears off.
void SoundManager::GrindOn() {
    const double now = engine::Time::timeAsDouble();
    const int clip = static_cast<int>(GameSound::SawGrind);
    for (Cutting& c : cutting_) {
        const engine::Entity* saw = c.saw.get();
        const double age = now - c.last;
        if (!saw || age > kGrindHold) continue;
        engine::PlayParams p = ParamsOf(GameSound::SawGrind);
        // At rate 1 the pitch is 1.10 just after a cut and 0.935 one second later; rates above 2
        // raise it no further, so it peaks at 1.35.
        p.pitch = (0.85f + 0.25f * std::min(c.rate, 2.0f)) * (1.0f - 0.15f * static_cast<float>(age));
        const engine::Vector3 at = saw->transform().position();
        // Only the remaining hold is passed, so renewing each frame doesn't extend the grind
        // beyond 1.1 s after the last cut.
        engine::Audio::Sustain(KeyOf(*saw), clip, p, &at, static_cast<float>(kGrindHold - age));
    }
}

void SoundManager::OnCreate() {
    if (instance && instance.get() != this) {
        engine::Destroy(&entity());
        return;
    }
    instance = this;
    engine::Button::SetClickFeedback(&Tap);
}

void SoundManager::OnDestroy() {
    // A duplicate destroyed by OnCreate must leave the first manager's click feedback and instance
    // alone.
    if (instance.get() != this) return;
    engine::Button::SetClickFeedback(nullptr);
    instance = nullptr;
}

void SoundManager::ApplyVolumes() {
    const int effects = ReadSetting(settings::EffectsVolume);
    const int musicLevel = ReadSetting(settings::MusicVolume);
    // The cached levels start at -1, outside 0 to 100, so the first pass sends both; afterwards
    // only changes reach the buses.
    if (effects != effectsVolume_) {
        engine::Audio::SetBusVolume(engine::AudioBus::Effects, static_cast<float>(effects) / 100.0f);
        engine::Audio::SetBusVolume(engine::AudioBus::Interface, static_cast<float>(effects) / 100.0f);
        effectsVolume_ = effects;
    }
    if (musicLevel != musicVolume_) {
        engine::Audio::SetBusVolume(engine::AudioBus::Music, static_cast<float>(musicLevel) / 100.0f);
        musicVolume_ = musicLevel;
    }
}

void SoundManager::FollowCamera() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Transform& t = camera->entity().transform();
    engine::Audio::SetListener(t.position(), t.right());
}

void SoundManager::OnFrame() {
    if (!engine::Audio::Active()) return;
    ApplyVolumes();
    if (world().paused()) return;
    FollowCamera();
    GrindOn();
    // Kept up every frame like a grind, so it comes back by itself after a device returns,
    // and fades out with the scene.
    if (music != GameSound::Count) engine::Audio::Sustain(KeyOf(entity()), static_cast<int>(music), ParamsOf(music), nullptr, kMusicHold);
}

void SoundManager::Fields(engine::FieldVisitor& v) { v("music", music); }

}  // namespace game
