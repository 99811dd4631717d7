/*
 * Drives the world frame by frame until enough matches are recorded. Play loads the arena, or has
 * a journal rebuild the match in it, then loops: an optional pause, one timed frame, and
 * CheckProgress, which judges the recorder's state and either ends the run, lets it go on or asks
 * for the arena again. The recorder's closed and open records are the shared state from which
 * progress is read. Failures go through Fail, which leaves the message for error().
 */
#include "app/MatchSession.h"

#include <chrono>
#include <thread>

#include "app/MatchRecorder.h"
#include "app/journal/MatchCatchUp.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "ui/PausePanel.h"

namespace app {

// The world takes ownership of the recorder and the session keeps a plain pointer to it, so the
// world has to outlive the session.
MatchSession::MatchSession(engine::World& world, int matches, bool autoplay, int64_t framesPerMatch)
    : world_(world),
      wanted_(matches),
      framesPerMatch_(framesPerMatch),
      recorder_(&world.InstallSystem(std::make_unique<MatchRecorder>(world, static_cast<size_t>(framesPerMatch)))),
      autopilot_(autoplay ? std::make_unique<Autopilot>(world) : nullptr) {}

MatchSession::~MatchSession() = default;

// The arena's name must be set before anything loads, because the recorder opens a record on that
// scene's load. After a failed catch-up the half-built record is dropped before the reload;
// otherwise the reload would close it and it would count as a match.
bool MatchSession::Play(int arena, int64_t frameLimit, bool paced) {
    recorder_->SetArena(world_.SceneNameAt(arena));
    if (catchUp_) catchUp_->Begin();
    else world_.LoadSceneNow(arena);
    if (catchUp_ && !CatchUp()) {
        engine::Log::Warning("Journal: " + catchUp_->error() + "; the match is played afresh");
        recorder_->Drop();
        world_.LoadSceneNow(arena);
    }
    using Clock = std::chrono::steady_clock;
    int64_t framesOutside = 0;
    for (int64_t frame = 0;; ++frame) {
        // Tested before the frame limit, so a run whose last match closes on the last allowed
        // frame still succeeds. Frames replayed by CatchUp are not counted in `frame`.
        if (static_cast<int>(recorder_->closed().size()) >= wanted_) return true;
        if (frameLimit >= 0 && frame >= frameLimit) {
            return Fail("stopped by --frames " + std::to_string(frameLimit) + " with " +
                        std::to_string(recorder_->closed().size()) + " of " + std::to_string(wanted_) +
                        " matches played");
        }
        if (world_.quitRequested) return Fail("the game quit before the matches were played");
        if (pauseAt_ >= 0) PauseOnCue();
        const auto start = Clock::now();
        RunFrame(kFrameTime);
        if (!CheckProgress(arena, framesOutside)) return false;
        if (paced) {
            const auto budget = std::chrono::duration<double>(kFrameTime);
            if (Clock::now() - start < budget) std::this_thread::sleep_for(budget - (Clock::now() - start));
        }
    }
}

void MatchSession::RunFrame(float frameTime) {
    // The finger rests while the match is held or a kill-cam stands in for it: it plays on
    // from where it stopped.
    if (autopilot_ && !world_.pauseRequested() && !world_.standIn()) autopilot_->Update();
    // The clock starts after the autopilot has acted, so its work is not part of the frame time
    // recorded.
    recorder_->BeginFrame();
    const auto start = std::chrono::steady_clock::now();
    world_.RunFrame(frameTime);
    const auto spent = std::chrono::steady_clock::now() - start;
    recorder_->FrameTook(std::chrono::duration<float, std::milli>(spent).count(), frameTime);
}

// The autopilot takes its own state from the journal and runs beside the recorded input, so
// it ends the catch-up exactly where it stood when the game was stopped.
bool MatchSession::CatchUp() {
    recorder_->MarkResumed();
    // A copy of the generator from before the journal's state replaces it. If the catch-up fails
    // it is put back, so the fresh match draws the numbers it would have drawn without a journal.
    const std::optional<engine::RandomGenerator> driver =
        autopilot_ ? std::optional(autopilot_->random()) : std::nullopt;
    if (autopilot_ && catchUp_->header().autopilot) autopilot_->random().SetState(*catchUp_->header().autopilot);
    while (!catchUp_->done()) {
        RunFrame(catchUp_->NextFrameTime());
        if (catchUp_->AfterFrame()) continue;
        if (driver) autopilot_->random() = *driver;
        return false;
    }
    catchUp_->HandOver();
    caughtUpFrames_ = recorder_->openFrames();
    return true;
}

// Runs after each frame of Play's loop. `checked_` carries over between calls, so a closed record
// is examined once; closing one also clears the resumed match's allowance, leaving the next match
// the plain cap.
bool MatchSession::CheckProgress(int arena, int64_t& framesOutside) {
    const auto& closed = recorder_->closed();
    for (; checked_ < closed.size(); ++checked_) {
        caughtUpFrames_ = 0;
        if (!closed[checked_].ended()) {
            return Fail("match " + std::to_string(checked_ + 1) + ": the arena was left before the match ended");
        }
    }
    if (recorder_->matchOpen()) {
        framesOutside = 0;
        // With a cap of 18000 and 20000 frames caught up, the resumed match is cut off at 38000
        // open frames.
        if (recorder_->openFrames() - caughtUpFrames_ >= framesPerMatch_) {
            return Fail("match " + std::to_string(closed.size() + 1) + " did not end within " +
                        std::to_string(framesPerMatch_) + " frames (" +
                        std::to_string(static_cast<int>(static_cast<float>(framesPerMatch_) * kFrameTime)) +
                        " s of game time); cut off");
        }
        return true;
    }
    if (static_cast<int>(closed.size()) >= wanted_) return true;
    // The arena is requested again on every frame spent outside it. The count returns to zero once
    // a record is open, so the 600 frames (10 s of game time) apply to each gap separately.
    if (++framesOutside > kMaxFramesBetweenMatches) {
        return Fail("the arena did not load again within " + std::to_string(kMaxFramesBetweenMatches) + " frames");
    }
    // The results went on to another scene; the next match starts in a fresh arena.
    world_.LoadScene(arena);
    return true;
}

void MatchSession::PauseOnCue() {
    game::PausePanel* pause = game::PausePanel::Instance();
    if (!pause || !recorder_->matchOpen()) return;
    const size_t match = recorder_->closed().size();
    // The number of closed matches identifies the open one, so each match is paused once. The mark
    // is set only after the panel reports Paused; until then the pause is tried again on the next
    // frame.
    if (pausedMatch_ != match) {
        if (recorder_->openSeconds() < pauseAt_) return;
        pause->Pause();
        if (pause->stage() != game::PausePanel::Stage::Paused) return;
        pausedMatch_ = match;
        heldFrames_ = 0;
    } else if (pause->stage() == game::PausePanel::Stage::Paused && ++heldFrames_ >= kPauseHoldFrames) {
        pause->Resume();
    }
}

bool MatchSession::Fail(std::string message) {
    error_ = std::move(message);
    return false;
}

// Copies the closed records, so the result stays valid after the session; a match still open is
// not in it.
std::vector<MatchRecord> MatchSession::matches() const {
    const auto& closed = recorder_->closed();
    return {closed.begin(), closed.end()};
}

}  // namespace app
