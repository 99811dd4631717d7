#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/MatchRecord.h"
#include "app/autopilot/Autopilot.h"

namespace engine {
class World;
}

namespace app {

class MatchCatchUp;
class MatchRecorder;

// Plays arena matches in a row on a world whose services and build list are set up: loads
// the arena, runs frames at a fixed 1/60 s until the wanted number of matches has been
// recorded, and loads the arena again whenever a match has left it (the saved keys carry
// over). With the autopilot on, it drives and presses the results' buttons; without it, only
// a finger at the window can. A match that does not end is cut off by a frame cap.
class MatchSession {
public:
    static constexpr float kFrameTime = 1.0f / 60.0f;
    // 300 s of game time: a match with its countdown and results takes about 140 s.
    static constexpr int64_t kMaxFramesPerMatch = 18000;
    // Frames allowed outside the arena between two matches.
    static constexpr int64_t kMaxFramesBetweenMatches = 600;

    // `framesPerMatch`: the cap on one match's frames.
    MatchSession(engine::World& world, int matches, bool autoplay, int64_t framesPerMatch = kMaxFramesPerMatch);
    ~MatchSession();
    MatchSession(const MatchSession&) = delete;
    MatchSession& operator=(const MatchSession&) = delete;

    // Plays from the arena at build index `arena`. `frameLimit` >= 0 caps the whole run;
    // `paced` sleeps to 60 frames a second (a window to watch). False with error() set when a
    // match is cut off, the arena is left before its match ended, a cap is reached or the
    // game quits.
    bool Play(int arena, int64_t frameLimit, bool paced);
    // Pauses each match at `seconds` of its game time, holds it kPauseHoldFrames and resumes
    // it through the pause panel (whose 3-2-1 follows), as a player would.
    void PauseAt(double seconds) { pauseAt_ = seconds; }
    static constexpr int kPauseHoldFrames = 30;
    // The first match is the one the game was stopped in: Play rebuilds it from its journal
    // at full speed, then plays on from where it stopped.
    void ResumeWith(MatchCatchUp* catchUp) { catchUp_ = catchUp; }

    // The autopilot driving the matches; nullptr without --autoplay.
    Autopilot* autopilot() { return autopilot_.get(); }

    std::vector<MatchRecord> matches() const;
    const std::string& error() const { return error_; }

private:
    bool CheckProgress(int arena, int64_t& framesOutside);
    bool CatchUp();
    // Runs one frame of `frameTime`, the autopilot first, timed into the record.
    void RunFrame(float frameTime);
    void PauseOnCue();
    bool Fail(std::string message);

    engine::World& world_;
    int wanted_;
    int64_t framesPerMatch_;
    MatchRecorder* recorder_;
    std::unique_ptr<Autopilot> autopilot_;
    size_t checked_ = 0;
    // The frames a resumed match had before the game stopped (a match held paused for long
    // has many): they were played then, and do not count against its limit now.
    int64_t caughtUpFrames_ = 0;
    double pauseAt_ = -1;
    MatchCatchUp* catchUp_ = nullptr;
    // The match (by number of matches closed before it) that was paused, and for how long.
    size_t pausedMatch_ = SIZE_MAX;
    int heldFrames_ = 0;
    std::string error_;
};

}  // namespace app
