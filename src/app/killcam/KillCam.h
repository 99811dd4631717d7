#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/journal/JournalRecorder.h"
#include "app/killcam/KillCamWorld.h"
#include "platform/core/FrameStandIn.h"
#include "platform/core/WorldSystem.h"
#include "platform/input/InputEvent.h"

namespace engine {
class Entity;
class World;
}  // namespace engine

namespace app {

// The kill-cam. When an arena match's journal starts, a second world (KillCamWorld) is built
// beside the match and follows its journal kBehindFrames behind, one frame for each of the
// match's (more, within kCatchUpBudgetMs, when it has fallen further back). When the
// player's car is knocked out, or the last bot, the match's world stands still (so its result
// panels wait and its journal goes on as if nothing came between) and the second world is
// shown instead: the last four seconds again, framed on the killer and the victim, at half
// speed from kSlowFrames before the final hit to kAfterFrames after it, until it ends or SKIP
// is pressed. The second world is dropped when the match's scene goes (a frame that is long
// anyway), or at once, with one warning, when it drifts from the journal's digests.
class KillCam : public engine::WorldSystem, public JournalListener, public engine::FrameStandIn {
public:
    static constexpr int64_t kBehindFrames = 240;
    static constexpr int64_t kSlowFrames = 40;
    // Short of the second it takes the match's result panel to come up.
    static constexpr int64_t kAfterFrames = 50;
    static constexpr double kCatchUpBudgetMs = 3;

    KillCam(engine::World& world, JournalRecorder& recorder);
    ~KillCam() override;
    // Installs a kill-cam that follows the recorder's journals (nothing without a recorder).
    static KillCam* InstallIn(engine::World& world, JournalRecorder* recorder);

    engine::SystemRole role() const override { return engine::SystemRole::KillCam; }

    bool playing() const { return playing_; }
    // The kill-cam of this match has been shown (the second world waits for the scene to go).
    bool spent() const { return spent_; }
    // Kill-cams shown so far, and how the last one ended.
    int shown() const { return shown_; }
    bool lastSkipped() const { return skipped_; }
    const std::string& killer() const { return killer_; }
    const std::string& victim() const { return victim_; }
    // The second world, while there is one.
    KillCamWorld* replay() { return replay_.get(); }

    void JournalStarted(const JournalHeader& header) override;
    void FrameJournaled(const JournalFrame& frame) override;
    void SceneLoaded(engine::Scene& scene) override;
    void SceneUnloading(engine::Scene& scene) override;
    void EndFrame() override;
    void Shutdown() override;
    bool StandInFrame(float frameTime) override;

private:
    struct Car {
        engine::Ref<engine::Entity> root;
        int kills = 0;
        bool dead = false;
    };

    void CatchUp();
    void WatchCars();
    bool MatchEndedByDeath();
    std::string KillerOf(const engine::Entity& victim) const;
    void Start();
    bool Pressed();
    void Stop(bool skipped);

    engine::World& world_;
    JournalRecorder& recorder_;
    std::optional<JournalHeader> header_;
    std::unique_ptr<KillCamWorld> replay_;
    std::vector<Car> cars_;
    bool wasPlaying_ = false;
    int64_t lastDeath_ = -1;
    std::string killer_;
    std::string victim_;
    bool playing_ = false;
    bool spent_ = false;
    // In frames of the second world since the kill-cam began: where it slows, and ends.
    int64_t advanced_ = 0;
    int64_t slowFrom_ = 0;
    int64_t stopAt_ = 0;
    int64_t heldFrames_ = 0;
    int shown_ = 0;
    bool skipped_ = false;
    std::vector<engine::InputEvent> pending_;
};

}  // namespace app
