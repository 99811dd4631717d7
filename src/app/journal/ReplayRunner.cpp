/*
 * Loads a journal, sets a fresh world up from its header and runs that world frame by frame until
 * the player is done, a digest differs or the world is asked to quit. Seed, keys and screen size
 * come from the header and are in place before the scene loads, since the match starts from them.
 * A MatchRecorder watches the same frames and supplies the summary and the report. Problems found
 * before the first frame return 2, later ones 1.
 */
#include "app/journal/ReplayRunner.h"

#include <chrono>
#include <ostream>
#include <thread>

#include "app/GameRunner.h"
#include "app/LogPrinter.h"
#include "app/MatchRecorder.h"
#include "app/MatchReport.h"
#include "app/MatchSummary.h"
#include "app/ReportFile.h"
#include "app/journal/JournalPlayer.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/SdlHapticsDevice.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/services/PrefsStore.h"
#include "platform/services/RecordingHapticsDevice.h"
#include "platform/services/ServicesSystem.h"
#include "scenes/BuildList.h"

namespace app {
namespace {

// Sixteen digits with leading zeros, so two digests line up when compared: 255 gives
// 00000000000000ff. The buffer holds them and the closing null.
std::string Hex(uint64_t value) {
    char text[19];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

}  // namespace

int RunReplay(const CommandLine& commandLine, std::ostream& out, std::ostream& err) {
    LogPrinter printer(out, commandLine.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
    const std::string name = "'" + Printable(commandLine.replay) + "'";
    std::string error;
    std::optional<Journal> journal = JournalCodec::Load(commandLine.replay, error);
    if (!journal) {
        err << "blockwreck: --replay " << name << ": " << error << '\n';
        return 2;
    }
    const JournalHeader& header = journal->header;
    // Nothing goes to a data folder: the store and analytics stay in memory.
    engine::World world(engine::WorldOptions{header.seed});
    auto& services = world.System<engine::ServicesSystem>();
    for (const auto& [key, value] : header.keys) services.prefs().SetInt(key, value);
    world.System<engine::InputSystem>();
    auto& render = world.System<engine::RenderSystem>();
    engine::Screen::SetSize(header.screenWidth, header.screenHeight);
    bool windowed = false;
    // Headless, without a display or when the window fails to open, windowed stays false and the
    // frames run unpaced.
    if (!commandLine.headless && DisplayAvailable()) {
        engine::WindowOptions options;
        options.width = header.screenWidth;
        options.height = header.screenHeight;
        windowed = render.OpenWindow(options);
    }
    if (windowed) services.SetHapticsDevice(std::make_unique<engine::SdlHapticsDevice>());
    else services.SetHapticsDevice(std::make_unique<engine::RecordingHapticsDevice>());
    world.SetBuildList(game::BuildList());
    const int scene = world.SceneIndexOf(header.scene);
    if (scene < 0) {
        err << "blockwreck: --replay " << name << ": a journal of the scene '" << Printable(header.scene)
            << "', which this game does not have\n";
        return 2;
    }
    // Opened before the match is played, so a path that cannot be written ends the run at once and
    // not after the whole replay.
    ReportFile report;
    if (!commandLine.report.empty() && !report.Open(commandLine.report, error)) {
        err << "blockwreck: " << error << '\n';
        return 2;
    }
    // Both are read here because the journal is moved into the player below, and the messages at
    // the end still need them.
    const size_t frames = journal->frames.size();
    const bool finished = journal->finished;
    auto& recorder = world.InstallSystem(std::make_unique<MatchRecorder>(world, frames + 1));
    recorder.SetArena(header.scene);
    auto& player = world.InstallSystem(std::make_unique<JournalPlayer>(world, std::move(*journal)));
    world.LoadSceneNow(scene);
    using Clock = std::chrono::steady_clock;
    while (!player.done() && !player.divergence() && !world.quitRequested) {
        const float frameTime = player.NextFrameTime();
        recorder.BeginFrame();
        // The time is taken around RunFrame alone, so the sleep below is not counted in the
        // recorder's figures.
        const auto start = Clock::now();
        world.RunFrame(frameTime);
        recorder.FrameTook(std::chrono::duration<float, std::milli>(Clock::now() - start).count(), frameTime);
        // The wait runs from the frame's start, not its end: a 20 ms frame that took 5 ms to run
        // sleeps for 15, and one that took longer does not sleep.
        if (windowed) std::this_thread::sleep_until(start + std::chrono::duration<double>(frameTime));
    }
    MatchSummary::Print(out, recorder.closed().empty() ? std::vector<MatchRecord>{}
                                                         : std::vector<MatchRecord>(recorder.closed().begin(), recorder.closed().end()));
    // Tested before done(), so a digest that differs in the last frame is still reported as a
    // divergence.
    if (const auto& d = player.divergence()) {
        err << "blockwreck: --replay " << name << ": diverged at frame " << d->frame << " of " << frames << " (digest "
            << Hex(d->found) << ", the journal has " << Hex(d->expected) << ")\n";
        return 1;
    }
    // Reached when the world asked to quit before the journal's end.
    if (!player.done()) {
        err << "blockwreck: --replay " << name << ": stopped at frame " << player.played() << " of " << frames << '\n';
        return 1;
    }
    out << "Replayed " << frames << " frames with every digest equal"
        << (finished ? "" : "; the journal ends before its match did") << '\n';
    // Only a replay that reached its end with equal digests gets here, so a diverged or stopped
    // one never commits its report.
    if (!commandLine.report.empty() &&
        !report.Commit(MatchReport::ToJson(header.seed, {recorder.closed().begin(), recorder.closed().end()}), error)) {
        err << "blockwreck: " << error << '\n';
        return 1;
    }
    return 0;
}

}  // namespace app
