#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "app/MatchRecord.h"
#include "platform/core/Entity.h"
#include "platform/core/Ref.h"
#include "platform/core/WorldSystem.h"

namespace engine {
class World;
}

namespace game {
class GameManager;
class TimerText;
}

namespace app {

// Watches the world for arena matches and records each one: a record opens when the arena
// is loaded and closes when it is left or reloaded. The runner brackets every frame with
// BeginFrame and FrameTook so the wall time of a frame lands in the record it belongs to.
// Nothing is allocated per frame: the frame times of a match are reserved when it opens.
class MatchRecorder : public engine::WorldSystem {
public:
    MatchRecorder(engine::World& world, size_t framesPerMatch);

    engine::SystemRole role() const override { return engine::SystemRole::MatchRecorder; }

    // The scene whose loads open a record.
    void SetArena(std::string name) { arenaName_ = std::move(name); }

    // The open match was rebuilt from its journal.
    void MarkResumed() { current_.resumed = true; }
    // The open match is not one after all (a rebuilt match that drifted): it is forgotten.
    void Drop() { Shutdown(); }

    void BeginFrame() override;
    // Wall milliseconds of the frame just run and the game time it advanced.
    void FrameTook(float wallMs, float frameTime);

    void SceneLoaded(engine::Scene& scene) override;
    void SceneUnloading(engine::Scene& scene) override;
    void EndFrame() override;
    // The world is going: a match still open is dropped, unrecorded.
    void Shutdown() override;

    // Records closed so far, oldest first.
    const std::deque<MatchRecord>& closed() const { return closed_; }
    bool matchOpen() const { return open_; }
    // Frames of the open match so far.
    int64_t openFrames() const { return open_ ? current_.frames : 0; }
    // Game seconds since the open match's first frame.
    double openSeconds() const;

private:
    void SnapshotStart();
    void WatchState();
    void DecideOutcome(const game::GameManager& manager);
    const game::TimerText* Timer(const game::GameManager& manager);
    void Close();
    std::vector<SavedValue> ReadSavedKeys() const;

    engine::World& world_;
    std::string arenaName_;
    size_t framesPerMatch_;

    bool open_ = false;
    // The frame now running belongs to the open record (one opened during a frame starts
    // with the next).
    bool frameCounts_ = false;
    MatchRecord current_;
    std::vector<engine::Ref<engine::Entity>> startOrder_;
    std::vector<float> frameMs_;
    double gameSeconds_ = 0;
    double firstFrameTime_ = 0;
    double playTime_ = -1;
    engine::Ref<game::TimerText> timer_;
    // The match clock's time left at the end of the previous frame.
    float clockLeft_ = 0;
    double endTime_ = -1;
    int hapticsAtOpen_ = 0;
    std::deque<MatchRecord> closed_;
};

}  // namespace app
