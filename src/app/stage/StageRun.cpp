/*
 * Stages the busiest moment again and again and times the frames that follow each strike, then
 * reports rates, frame times and a per-part split on `out`. RunStage sets up the render system
 * first; each pass of its outer loop calls BusiestMoment::Stage and then runs its own timed loop,
 * so loading and staging stay out of the figures. One Autopilot is shared by all the moments and
 * must be updated before each frame. A screenshot path skips the measuring and hands over to
 * Photograph.
 */
#include "app/stage/StageRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/SimStats.h"
#include "app/autopilot/Autopilot.h"
#include "app/stage/BusiestMoment.h"
#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"

namespace app {
namespace {

using Clock = std::chrono::steady_clock;
// The step of every headless and photographed frame, and of the first frame of a windowed moment.
constexpr float kStageFixedFrameTime = 1.0f / 60.0f;
// The flights and the hand-back last about this long after the strike.
constexpr double kMomentSeconds = 1.0;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// `sum` holds totals over `frames` frames and each part is printed as its mean: 120 ms over 60
// frames prints 2.00. Zero frames divide by 1, so the parts are not divided by zero.
void PrintSplit(std::ostream& out, const engine::FrameSplit& sum, size_t frames, bool passes, const std::string& clock) {
    const auto n = static_cast<float>(std::max<size_t>(frames, 1));
    auto part = [&](const char* name, float ms) {
        char text[48];
        std::snprintf(text, sizeof text, " %s %.2f", name, ms / n);
        out << text;
    };
    out << (clock == "cpu"      ? "split, mean processor ms a frame (all threads):"
            : clock == "thread" ? "split, mean processor ms a frame (the drawing thread):"
                                : "split, mean ms a frame:");
    part("simulation", sum.simulation);
    part("prepare", sum.prepare);
    if (passes) {
        part("shadow", sum.shadow);
        part("merged", sum.merged);
        part("instanced", sum.instanced);
        part("particles", sum.particles);
        part("trails", sum.trails);
        part("outlines", sum.outlines);
        part("upscale", sum.upscale);
    }
    part("ui", sum.ui);
    part(passes ? "drawing-left" : "drawing", sum.drawing);
    part("swap", sum.swap);
    part("= total", sum.total());
    out << '\n';
}

// The frame kShotFrames after the strike, at a fixed frame time: the same picture every time,
// to compare the drawing before and after a change.
int Photograph(engine::World& world, Autopilot& autopilot, const std::string& path, std::ostream& out,
               std::ostream& err) {
    constexpr int kShotFrames = 20;
    BusiestMoment::Staged staged;
    std::string error;
    if (!BusiestMoment::Stage(world, autopilot, staged, error)) {
        err << "blockwreck: stage busiest: " << error << '\n';
        return 1;
    }
    auto& render = world.System<engine::RenderSystem>();
    for (int frame = 1; frame <= kShotFrames; ++frame) {
        // The request goes in just before the last RunFrame, so that it is pending while that
        // frame runs.
        if (frame == kShotFrames) render.Screenshot(path);
        autopilot.Update();
        world.RunFrame(kStageFixedFrameTime);
    }
    out << "stage busiest: frame " << kShotFrames << " after the strike written to " << path << '\n';
    return 0;
}

}  // namespace

int RunStage(const CommandLine& commandLine, engine::World& world, bool windowed, std::ostream& out,
             std::ostream& err) {
    auto& render = world.System<engine::RenderSystem>();
    // A negative quality asks for adapting, which starts at level 0; the render system adapts only
    // in a window, so a headless run stays at the level set here.
    const bool adaptive = commandLine.quality < 0;
    render.adaptiveQuality = windowed && adaptive;
    render.SetQualityLevel(adaptive ? 0 : commandLine.quality);
    render.timing = commandLine.splitPasses ? engine::RenderSystem::Timing::Passes : engine::RenderSystem::Timing::Whole;
    // Any name other than "cpu" or "thread" falls back to the wall clock, and PrintSplit picks its
    // heading by the same two names.
    render.splitClock = commandLine.splitClock == "cpu"      ? engine::FrameSplit::Clock::Processor
                        : commandLine.splitClock == "thread" ? engine::FrameSplit::Clock::Thread
                                                             : engine::FrameSplit::Clock::Wall;
    char head[160];
    // The temporary from std::to_string lives until the whole call ends, so its c_str() is valid
    // while snprintf reads it.
    std::snprintf(head, sizeof head, "stage busiest: %dx%d, %s, quality %s, %d s\n", engine::Screen::width(),
                  engine::Screen::height(), windowed ? "windowed" : "headless",
                  adaptive ? "adapting" : std::to_string(commandLine.quality).c_str(), commandLine.stageSeconds);
    out << head;

    Autopilot autopilot(world);
    if (!commandLine.screenshot.empty()) return Photograph(world, autopilot, commandLine.screenshot, out, err);
    std::vector<float> frameMs;
    // Room for frames well past any frame rate a software renderer reaches, so none allocates.
    frameMs.reserve(static_cast<size_t>(commandLine.stageSeconds) * 500);
    engine::FrameSplit sum;
    size_t frames = 0;
    double measured = 0;
    double worstMomentFps = 0;
    double processorSeconds = 0;
    int moment = 0;
    // The time is checked only between moments, so the last one runs to its end and the total may
    // pass stageSeconds.
    while (measured < commandLine.stageSeconds && !world.quitRequested) {
        BusiestMoment::Staged staged;
        std::string error;
        if (!BusiestMoment::Stage(world, autopilot, staged, error)) {
            err << "blockwreck: stage busiest: " << error << '\n';
            return 1;
        }
        // Copied before the frames run, so the report line does not depend on the cars outliving
        // the moment.
        const std::string dying = staged.dying ? staged.dying->name() : "?";
        const std::string struck = staged.struck ? staged.struck->name() : "?";
        const auto began = Clock::now();
        const double processorBegan = engine::FrameSplit::NowSeconds(engine::FrameSplit::Clock::Processor);
        auto last = began;
        // No frame has been timed yet, so the first one takes the fixed step.
        float frameTime = kStageFixedFrameTime;
        size_t momentFrames = 0;
        double momentSeconds = 0;
        while (momentSeconds < kMomentSeconds && !world.quitRequested) {
            autopilot.Update();
            world.RunFrame(frameTime);
            const auto now = Clock::now();
            const float ms = std::chrono::duration<float, std::milli>(now - last).count();
            last = now;
            // In a window each frame advances the game by what the previous one took: a 25 ms
            // frame makes the next step 0.025 s. Headless the step stays fixed, whatever the frame
            // cost.
            if (windowed) frameTime = ms / 1000.0f;
            frameMs.push_back(ms);
            sum += render.split();
            ++momentFrames;
            // Headless this is game time, so a moment is 60 frames however fast they run; in a
            // window it is real time and the frame count varies.
            momentSeconds = windowed ? SecondsSince(began) : static_cast<double>(momentFrames) * kStageFixedFrameTime;
        }
        const double wall = SecondsSince(began);
        processorSeconds += engine::FrameSplit::NowSeconds(engine::FrameSplit::Clock::Processor) - processorBegan;
        // The rate uses real time in both modes: 60 headless frames done in 0.5 s give 120 fps.
        const double fps = wall > 0 ? static_cast<double>(momentFrames) / wall : 0;
        // The first moment must set the worst rate unconditionally, since no rate would fall below
        // the initial 0.
        if (moment == 0 || fps < worstMomentFps) worstMomentFps = fps;
        measured += momentSeconds;
        frames += momentFrames;
        char line[240];
        // `moment` goes up only here, after the test for the first moment above, so the printed
        // numbers start at 1.
        std::snprintf(line, sizeof line,
                      "moment %d: at %.1f s, %s dying, %s struck (%d knocked off): %zu frames, %.1f fps, quality "
                      "level %d, %d draws, %d triangles\n",
                      ++moment, staged.at, dying.c_str(), struck.c_str(), staged.knockedOff, momentFrames, fps,
                      render.governor().level(), render.stats().drawCalls, render.stats().triangles);
        out << line;
    }
    // The mean rate is all frames over all their time, not an average of the moments' rates: 60
    // frames in 0.5 s and 60 in 1.5 s give 60 fps, where averaging 120 and 40 would give 80.
    double wallMs = 0;
    for (float ms : frameMs) wallMs += ms;
    const SimStats stats = SimStats::From(frameMs, 0);
    char line[200];
    std::snprintf(line, sizeof line,
                  "fps: mean %.1f, worst moment %.1f; frame ms: mean %.2f, p99 %.2f, worst %.2f; processor ms a "
                  "frame (all threads) %.2f\n",
                  wallMs > 0 ? static_cast<double>(frames) * 1000.0 / wallMs : 0, worstMomentFps, stats.frameMsMean,
                  stats.frameMsP99, stats.frameMsMax,
                  frames > 0 ? processorSeconds * 1000.0 / static_cast<double>(frames) : 0);
    out << line;
    if (windowed) PrintSplit(out, sum, frames, commandLine.splitPasses, commandLine.splitClock);
    return 0;
}

}  // namespace app
