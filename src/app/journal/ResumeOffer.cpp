/*
 * Shows the resume panel and carries out the answer. The panel's buttons only set choice_;
 * AfterFrame acts on it between frames, because resuming runs many frames of the same world and
 * cannot do so from inside one. Once AfterFrame returns anything but Waiting it must not be called
 * again, as choice_ stays set and Resume has moved the journal away.
 */
#include "app/journal/ResumeOffer.h"

#include <chrono>
#include <filesystem>
#include <system_error>

#include "app/journal/JournalRecorder.h"
#include "app/journal/MatchCatchUp.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "scenes/ResumeScreen.h"

namespace app {

ResumeOffer::ResumeOffer(engine::World& world, Journal journal, JournalRecorder& recorder)
    : world_(world), journal_(std::move(journal)), recorder_(recorder) {
    // Both callbacks hold this, so the offer must outlive the panel's buttons and stay at one
    // address.
    game::ResumeScreen::Build(world.scene(), [this] { choice_ = Choice::Resume; }, [this] { choice_ = Choice::Discard; });
}

ResumeOffer::Outcome ResumeOffer::AfterFrame() {
    switch (choice_) {
        case Choice::None: return Outcome::Waiting;
        case Choice::Resume: return Resume();
        case Choice::Discard: break;
    }
    std::error_code ec;
    // With ec a failed removal does not throw, and the outcome is Discarded either way.
    std::filesystem::remove(recorder_.folder().Current(), ec);
    engine::Log::Info("Journal: the match that was cut off is discarded");
    return Outcome::Discarded;
}

// The catch-up runs its frames at once, between two of the window's.
ResumeOffer::Outcome ResumeOffer::Resume() {
    using Clock = std::chrono::steady_clock;
    MatchCatchUp catchUp(world_, std::move(journal_), &recorder_);
    catchUp.Begin();
    const auto start = Clock::now();
    while (!catchUp.done()) {
        world_.RunFrame(catchUp.NextFrameTime());
        if (!catchUp.AfterFrame()) {
            engine::Log::Warning("Journal: " + catchUp.error() + "; it is moved aside");
            return Outcome::Failed;
        }
    }
    catchUp.HandOver();
    engine::Log::Info("Journal: the match is resumed (caught up in " +
                      std::to_string(std::chrono::duration<double, std::milli>(Clock::now() - start).count()) + " ms)");
    return Outcome::Resumed;
}

}  // namespace app
