#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "app/journal/JournalCodec.h"
#include "platform/core/WorldSystem.h"
#include "platform/input/InputTap.h"

namespace engine {
class World;
}

namespace app {

// Plays a journal back in a world set up like the one that recorded it (its saved keys in the
// store): when the journal's scene is built it restores the clocks and random state the
// recording saw, then each frame replaces the input with the recorded frame's and checks the
// digests where the journal has them. The caller runs the frames with NextFrameTime().
class JournalPlayer : public engine::WorldSystem, public engine::InputTap {
public:
    struct Divergence {
        int64_t frame = 0;
        uint64_t expected = 0;
        uint64_t found = 0;
    };

    JournalPlayer(engine::World& world, Journal journal);
    ~JournalPlayer() override;

    engine::SystemRole role() const override { return engine::SystemRole::Replay; }

    const Journal& journal() const { return journal_; }
    // Frames played so far (a frame counts once its end is reached).
    int64_t played() const { return next_; }
    bool done() const { return next_ >= frameCount(); }
    // The journal's frames (for one followed as it is written, those appended so far).
    int64_t frameCount() const { return following_ ? appended_ : static_cast<int64_t>(journal_.frames.size()); }
    float NextFrameTime() const { return done() ? 0.0f : journal_.frames[static_cast<size_t>(next_)].frameTime; }
    // The first digest that differed, if one did.
    const std::optional<Divergence>& divergence() const { return divergence_; }
    // Lets go of the input: the next frames read the window (or the injected input) again.
    void Release();
    // Drops the frames: the player is done and does nothing more.
    void Finish();
    // Follows the journal as it is written, from no frame: room is made for `frames` frames of
    // up to `events` input events each, so that appending them allocates nothing.
    void Follow(size_t frames, size_t events);
    // One more frame to play, for a journal followed as it is written.
    void Append(const JournalFrame& frame);
    // Pauses the match with the pause panel's 3-2-1, as a resumed match is handed back.
    static void HandBack();

    void SceneBuilding(engine::Scene& scene) override;
    void SceneLoaded(engine::Scene& scene) override;
    void BeginFrame() override;
    void TapFrame(std::vector<engine::InputEvent>& events) override;
    void EndFrame() override;
    void SceneUnloading(engine::Scene& scene) override;
    void Shutdown() override { Release(); }

private:
    void EndRecordedFrame();
    // Pauses where an earlier resume handed the match back after `frames` frames.
    void HandBackAfter(int64_t frames) const;
    void SetQuality(int level);

    engine::World& world_;
    Journal journal_;
    bool started_ = false;
    bool inFrame_ = false;
    int64_t next_ = 0;
    bool following_ = false;
    int64_t appended_ = 0;
    std::optional<Divergence> divergence_;
};

}  // namespace app
