#include "app/journal/ResumeOffer.h"

#include <chrono>
#include <filesystem>
#include <system_error>
#include <thread>

#include "app/journal/JournalRecorder.h"
#include "app/journal/MatchCatchUp.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "scenes/ResumeScreen.h"

namespace app {

ResumeOffer::Outcome ResumeOffer::Run(engine::World& world, Journal journal, JournalRecorder& recorder) {
    enum class Choice { None, Resume, Discard } choice = Choice::None;
    game::ResumeScreen::Build(world.scene(), [&] { choice = Choice::Resume; }, [&] { choice = Choice::Discard; });
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (choice == Choice::None && !world.quitRequested) {
        const auto now = Clock::now();
        world.RunFrame(std::chrono::duration<float>(now - last).count());
        last = now;
        std::this_thread::sleep_until(now + std::chrono::milliseconds(16));
    }
    if (choice == Choice::None) return Outcome::Quit;
    if (choice == Choice::Discard) {
        std::error_code ec;
        std::filesystem::remove(recorder.folder().Current(), ec);
        engine::Log::Info("Journal: the match that was cut off is discarded");
        return Outcome::Discarded;
    }
    MatchCatchUp catchUp(world, std::move(journal), &recorder);
    catchUp.Begin();
    const auto start = Clock::now();
    while (!catchUp.done()) {
        world.RunFrame(catchUp.NextFrameTime());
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
