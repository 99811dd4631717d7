#include "app/GameRunner.h"

#include <ostream>

#include "app/CarsOnScreen.h"
#include "app/LogPrinter.h"
#include "app/MatchReport.h"
#include "app/MatchSession.h"
#include "app/MatchSummary.h"
#include "app/MonkeyRun.h"
#include "app/ReportFile.h"
#include "app/ScratchFolder.h"
#include "app/stage/StageRun.h"
#include "app/journal/JournalRecorder.h"
#include "app/journal/MatchCatchUp.h"
#include "app/journal/ResumeOffer.h"
#include "app/killcam/KillCam.h"
#include "flow/SoundBank.h"
#include "platform/core/Log.h"
#include "platform/core/MainLoop.h"
#include "platform/core/PageProbe.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/SdlHapticsDevice.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/services/PrefsStore.h"
#include "platform/services/RecordingHapticsDevice.h"
#include "platform/services/ServicesSystem.h"
#include "scenes/BuildList.h"
#include "scenes/arena/ArenaScene.h"

namespace app {
namespace {

constexpr float kFixedFrameTime = 1.0f / 60.0f;

engine::LogLevel LogLevelFor(const CommandLine& commandLine) {
    // A match run and a staged moment speak through their summaries; its log shows problems unless asked for more.
    if (commandLine.matches > 0 || !commandLine.stage.empty())
        return commandLine.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning;
    return commandLine.verbose ? engine::LogLevel::Debug : engine::LogLevel::Info;
}

int StartScene(const CommandLine& commandLine, engine::World& world, std::ostream& err) {
    if (commandLine.matches > 0) {
        if (!commandLine.scene.empty() && commandLine.scene != game::ArenaScene::kName) {
            err << "blockwreck: --autoplay and --matches play arena matches; --scene must be " << game::ArenaScene::kName << '\n';
            return -1;
        }
        return world.SceneIndexOf(game::ArenaScene::kName);
    }
    const int start = commandLine.scene.empty() ? 0 : world.SceneIndexOf(commandLine.scene);
    if (start < 0) err << "blockwreck: no scene named '" << Printable(commandLine.scene) << "'\n";
    return start;
}

int RunMatches(const CommandLine& commandLine, engine::World& world, int arena, bool windowed, std::ostream& out,
               std::ostream& err, MatchCatchUp* catchUp) {
    ReportFile report;
    std::string error;
    if (!commandLine.report.empty() && !report.Open(commandLine.report, error)) {
        err << "blockwreck: " << error << '\n';
        return 2;
    }
    MatchSession session(world, commandLine.matches, commandLine.autoplay);
    if (auto* journal = world.FindSystem<JournalRecorder>(); journal && session.autopilot())
        journal->SetAutopilotRandom(&session.autopilot()->random());
    if (commandLine.pauseAt >= 0) session.PauseAt(commandLine.pauseAt);
    if (catchUp) session.ResumeWith(catchUp);
    const bool played = session.Play(arena, commandLine.frames, windowed);
    const std::vector<MatchRecord> matches = session.matches();
    MatchSummary::Print(out, matches);
    if (!played) {
        err << "blockwreck: " << session.error() << '\n';
        return 1;
    }
    if (!commandLine.report.empty() && !report.Commit(MatchReport::ToJson(commandLine.seed, matches), error)) {
        err << "blockwreck: " << error << '\n';
        return 1;
    }
    return 0;
}

}  // namespace

bool DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

int RunGame(const CommandLine& commandLine, std::ostream& out, std::ostream& err) {
    LogPrinter printer(out, LogLevelFor(commandLine));
    // A staged moment plays in a data folder of its own: it must not touch the player's
    // progress or journal. The folder outlives the world, whose store writes into it.
    const bool staged = !commandLine.stage.empty();
    ScratchFolder scratch;
    std::string error;
    if (staged && scratch.Create("blockwreck-stage", error).empty()) {
        err << "blockwreck: " << error << '\n';
        return 1;
    }
    engine::World world(engine::WorldOptions{commandLine.seed});
    auto& services = world.System<engine::ServicesSystem>();
    services.UseDataFolder(staged ? scratch.path() : std::filesystem::path(commandLine.dataDir));
    for (const auto& [key, value] : commandLine.sets) services.prefs().SetInt(key, value);
    world.System<engine::InputSystem>();
    auto& render = world.System<engine::RenderSystem>();
    // Headless runs lay the UI out for the asked size too; an open window reports its own.
    if (commandLine.windowWidth > 0) engine::Screen::SetSize(commandLine.windowWidth, commandLine.windowHeight);

    bool screenshot = !commandLine.screenshot.empty();
    bool windowed = false;
    if (screenshot || (!commandLine.headless && engine::RenderSystem::DisplayAvailable())) {
        engine::WindowOptions options;
        options.fullscreen = commandLine.fullscreen;
        if (commandLine.windowWidth > 0) {
            options.width = commandLine.windowWidth;
            options.height = commandLine.windowHeight;
        }
        options.offscreen = screenshot;
        // A staged moment shows what a frame costs, so nothing waits for the display.
        options.vsync = options.paced = !staged;
        windowed = render.OpenWindow(options);
        // A screenshot shows the full quality whatever the machine's load.
        render.adaptiveQuality = !screenshot;
        if (!windowed) engine::Log::Warning("No window could be opened; running headless");
        if (screenshot && !windowed) return 1;
    }
    if (windowed && !screenshot) game::SoundBank::Start(world);

    // Vibrations go to the phone's (or a game pad's) rumble in a window; headless runs count them.
    if (windowed && !screenshot) services.SetHapticsDevice(std::make_unique<engine::SdlHapticsDevice>());
    else services.SetHapticsDevice(std::make_unique<engine::RecordingHapticsDevice>());

    world.SetBuildList(game::BuildList());
    // A screenshot is a still, not a match anyone would come back to.
    JournalRecorder* journal = screenshot || staged ? nullptr : JournalRecorder::InstallIn(world, commandLine.seed);
    if (staged) return RunStage(commandLine, world, windowed, out, err);
    // Headless runs go without: their reports and frame counts stay as they were.
    if (windowed && !screenshot) KillCam::InstallIn(world, journal);
    const int start = StartScene(commandLine, world, err);
    if (start < 0) return 2;
    if (commandLine.matches > 0) {
        // The autopilot presses "Resume match" when the match it was playing was cut off.
        std::optional<Journal> unfinished =
            journal && commandLine.autoplay ? MatchCatchUp::Find(journal->folder(), world) : std::nullopt;
        std::unique_ptr<MatchCatchUp> catchUp;
        if (unfinished && unfinished->header.scene == world.SceneNameAt(start))
            catchUp = std::make_unique<MatchCatchUp>(world, std::move(*unfinished), journal);
        return RunMatches(commandLine, world, start, windowed, out, err, catchUp.get());
    }
    if (commandLine.monkeySeconds > 0) return RunMonkey(commandLine, world, start, windowed, out, err);

    if (windowed && !screenshot) {
        // A match the game was stopped in comes back first, if the player wants it.
        std::optional<Journal> unfinished = journal ? MatchCatchUp::Find(journal->folder(), world) : std::nullopt;
        std::optional<ResumeOffer> offer;
        if (unfinished) offer.emplace(world, std::move(*unfinished), *journal);
        else world.LoadSceneNow(start);
        engine::PageProbe::Set(&CarsOnScreen::Describe);
        engine::RunMainLoop(world, commandLine.frames, [&] {
            if (!offer) return;
            const ResumeOffer::Outcome outcome = offer->AfterFrame();
            if (outcome == ResumeOffer::Outcome::Waiting) return;
            offer.reset();
            if (outcome != ResumeOffer::Outcome::Resumed) world.LoadSceneNow(start);
        });
        return 0;
    }
    world.LoadSceneNow(start);
    // Headless runs and screenshots use a fixed frame time, so a seed repeats exactly.
    int frames = commandLine.frames >= 0 ? commandLine.frames : (screenshot ? 60 : 600);
    for (int i = 0; i < frames && !world.quitRequested; ++i) {
        if (screenshot && i == frames - 1) render.Screenshot(commandLine.screenshot);
        world.RunFrame(kFixedFrameTime);
    }
    engine::Log::Info("Ran " + std::to_string(frames) + " frames (" + std::to_string(world.time().time) +
                      " s of game time) in scene '" + world.scene().name() + "'");
    return 0;
}

}  // namespace app
