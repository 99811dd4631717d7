/*
 * Drives a world in real time, from a browser callback in one build and from a sleeping loop in
 * the other. Both pass RunFrame the seconds since the previous frame began, run the hook after it,
 * and stop on a quit request or at the frame limit.
 */
#include "platform/core/MainLoop.h"

#include <chrono>
#include <thread>

#include "platform/core/World.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__
namespace {
struct BrowserLoop {
    World* world = nullptr;
    int maxFrames = -1;
    int frame = 0;
    double last = 0;
    std::function<void()> betweenFrames;
};

void BrowserFrame(void* arg) {
    auto& loop = *static_cast<BrowserLoop*>(arg);
    const double now = emscripten_get_now();
    const float dt = static_cast<float>((now - loop.last) / 1000.0);
    loop.last = now;
    loop.world->RunFrame(dt);
    if (loop.betweenFrames) loop.betweenFrames();
    ++loop.frame;
    if (loop.world->quitRequested || (loop.maxFrames >= 0 && loop.frame >= loop.maxFrames)) emscripten_cancel_main_loop();
}
}  // namespace

void RunMainLoop(World& world, int maxFrames, std::function<void()> betweenFrames) {
    // Static because the browser callback goes on using a pointer to it.
    static BrowserLoop loop;
    loop = {&world, maxFrames, 0, emscripten_get_now(), std::move(betweenFrames)};
    // 0 frames per second: the browser's animation frames, paced to the display.
    emscripten_set_main_loop_arg(BrowserFrame, &loop, 0, 1);
}
#else
void RunMainLoop(World& world, int maxFrames, std::function<void()> betweenFrames) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (int frame = 0; !world.quitRequested && (maxFrames < 0 || frame < maxFrames); ++frame) {
        auto now = Clock::now();
        // Measured from start to start, so it includes the last frame's sleep and hook.
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        world.RunFrame(dt);
        if (betweenFrames) betweenFrames();
        int fps = world.targetFrameRate > 0 ? world.targetFrameRate : 60;
        auto budget = std::chrono::duration<double>(1.0 / fps);
        auto spent = Clock::now() - now;
        // At 60 frames a second the budget is about 16.7 ms, so 5 ms of work leaves about 11.7 to
        // sleep.
        if (spent < budget) std::this_thread::sleep_for(budget - spent);
    }
}
#endif

}  // namespace engine
