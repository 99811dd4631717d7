#pragma once
#include <array>

#include "flow/GameSound.h"
#include "platform/core/Entity.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/Script.h"
#include "platform/core/WorldUnique.h"

namespace game {

// The game's side of the sound: the one-line calls the game scripts make at their events,
// the scene's music, and the bits of state some sounds need (a saw's cutting rate, a run of
// arriving coins, the last second ticked). One per scene (static instance), set up by the
// scene with its music. Every call returns at once where no sound device plays (headless
// runs, tests): the calls cost a pointer test there. Volumes are the player's settings,
// read at the point of use.
class SoundManager : public engine::Script {
public:
    static engine::WorldUnique<SoundManager> instance;

    // The scene's music loop; GameSound::Count for none. Editor-set.
    GameSound music = GameSound::Count;

    // The scene's sound manager, on an entity of its own, playing `music` (Count: none).
    static SoundManager* AddTo(engine::Scene& scene, GameSound music);

    // A sound of the whole screen (interface, results).
    static void Play(GameSound sound);
    // An arena sound where it happens, heard from the camera.
    static void PlayAt(GameSound sound, engine::Vector3 position);
    // A detail knocked off: one of four knocks, pitch and level varied per hit.
    static void Knock(engine::Vector3 position);
    // A saw lands a cut: its grind plays on while it keeps cutting, higher the faster it cuts.
    static void SawCut(engine::Entity& saw);
    // A laser beam shown this frame: its hum plays while the beam shows.
    static void LaserHum(const engine::Entity& laser);
    // A flying coin reaches the counter: a ping, each of a quick run higher than the last.
    static void CoinArrived();
    // The match's last seconds: one tick per new whole second shown.
    static void TimerSecond(int seconds);

    // It runs while the world is paused, for the volumes alone: the pause menu's settings
    // change them, and its buttons' taps are heard at the new ones.
    SoundManager() { SetRunsWhilePaused(true); }

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    struct Cutting {
        engine::Ref<engine::Entity> saw;
        double last = -1e9;
        float rate = 0;
    };
    static constexpr size_t kSaws = 8;

    void ApplyVolumes();
    void FollowCamera();
    void GrindOn();
    void Cut(engine::Entity& saw);

    std::array<Cutting, kSaws> cutting_{};
    double lastCoin_ = -1e9;
    int coinRun_ = 0;
    int lastSecond_ = -1;
    int effectsVolume_ = -1;
    int musicVolume_ = -1;
};

}  // namespace game
