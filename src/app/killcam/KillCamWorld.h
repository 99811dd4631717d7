#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "app/journal/JournalData.h"
#include "cosmetics/KillCamShot.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "scenes/KillCamOverlay.h"

namespace engine {
class World;
}

namespace app {

class JournalPlayer;

// The kill-cam's second world: the match rebuilt from its journal as the journal is written,
// frame by frame, unseen and unheard (no audio system, analytics muted, the saved keys in
// memory, drawing held), so that it shows exactly what happened once it is let be seen.
// Made while the match's world is current; every call leaves the current world as it found it.
class KillCamWorld {
public:
    // Builds the journal's scene. `host` lends its window when it has one, and its data folder.
    KillCamWorld(const JournalHeader& header, engine::World& host);
    ~KillCamWorld();
    KillCamWorld(const KillCamWorld&) = delete;
    KillCamWorld& operator=(const KillCamWorld&) = delete;

    void Append(const JournalFrame& frame);
    // Frames journaled, and played here so far.
    int64_t journaled() const;
    int64_t played() const;
    // A digest differed: this world no longer shows the match.
    bool diverged() const;

    // Plays the next journaled frame (nothing when none waits).
    void Step();
    // Plays a frame past the journal's end, with nobody at the controls.
    void StepBeyond(float frameTime);
    // Shows the world as it stands again.
    void Redraw();

    // From now on it is seen: drawing on, the camera on the two cars (by their roots' names;
    // an unknown name frames the other car), the overlay over it.
    void Show(const std::string& killer, const std::string& victim);
    void SetSlowMotion(bool slow);
    // Whether a finger coming down at this screen pixel presses SKIP.
    bool SkipAt(engine::Vector2 screenPoint);

    engine::World& world() { return *world_; }
    // The bodies the camera frames (for tests).
    const game::KillCamShot* shot() const { return shot_.get(); }

private:
    engine::Ref<engine::Entity> BodyOf(const std::string& car);

    engine::World& host_;
    std::unique_ptr<engine::World> world_;
    JournalPlayer* player_ = nullptr;
    engine::Ref<game::KillCamShot> shot_;
    game::KillCamOverlay::Parts overlay_;
};

}  // namespace app
