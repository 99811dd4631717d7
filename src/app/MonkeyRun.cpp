/*
 * Runs the world at a fixed step with the monkey acting after each frame, then reports what was
 * reached, the peak memory and the first place it got stuck. The loop ends at the requested game
 * time or when the game quits, and the report is printed either way.
 */
#include "app/MonkeyRun.h"

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ostream>
#include <thread>

#include "app/CommandLine.h"
#include "app/monkey/Monkey.h"
#include "platform/core/World.h"

namespace app {
namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
// 60 frames times 60 seconds times 60 minutes: 216000.
constexpr int64_t kFramesPerHour = 60 * 60 * 60;

// Linux gives ru_maxrss in kilobytes, hence the single division.
long PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// The second number in statm is the resident size in pages. With 4096-byte pages, 25600 pages
// times 4 KB is 102400 KB, or 100 MB. An unreadable file gives 0.
long ResidentMegabytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024) / 1024;
}

}  // namespace

int RunMonkey(const CommandLine& commandLine, engine::World& world, int start, bool windowed, std::ostream& out,
              std::ostream& err) {
    using Clock = std::chrono::steady_clock;
    // Made before the first scene: its autopilot seeds itself from the world's generator, and
    // a match's journal holds that generator as the scene's build found it.
    Monkey monkey(world, commandLine.seed);
    world.LoadSceneNow(start);
    const int64_t frames = static_cast<int64_t>(commandLine.monkeySeconds) * 60;
    // Counting from 1 puts the first hourly line after a full hour of frames, not at the start.
    for (int64_t frame = 1; frame <= frames && !world.quitRequested; ++frame) {
        const auto began = Clock::now();
        world.RunFrame(kFrameTime);
        monkey.Update();
        if (frame % kFramesPerHour == 0)
            out << "monkey: hour " << frame / kFramesPerHour << ": " << ResidentMegabytes() << " MB in use" << std::endl;
        // A frame that took longer than its step does not wait at all.
        if (windowed) std::this_thread::sleep_until(began + std::chrono::duration<double>(kFrameTime));
    }
    out << "monkey: " << commandLine.monkeySeconds << " s of game time, seed " << commandLine.seed << "\nreached: ";
    const char* separator = "";
    // The fixed list makes a place that was not reached show up as 0.
    for (const char* name : {"TipScene", "Upgrade", "Arena", "results", "chest room"}) {
        const auto found = monkey.reached().find(name);
        out << separator << name << ' ' << (found == monkey.reached().end() ? 0 : found->second);
        separator = ", ";
    }
    out << "\npeak memory: " << PeakMegabytes() << " MB\n";
    if (monkey.stuck().empty()) return 0;
    const Monkey::Stuck& first = monkey.stuck().front();
    err << "blockwreck: stuck " << monkey.stuck().size() << " time(s), first in '" << first.scene << "' at "
        << static_cast<int64_t>(first.time) << " s: nothing on screen changed for "
        << static_cast<int>(Monkey::kStuckSeconds) << " s\n";
    return 1;
}

}  // namespace app
