#pragma once
#include <chrono>
#include <ctime>

namespace engine {

// Where a drawn frame's milliseconds went, on the steady clock (RenderSystem::timing says how
// finely). The drawing passes are timed one by one only when asked: each then waits for its
// own drawing, which takes away the overlap a software renderer would otherwise get, so the
// frame costs a little more. Otherwise their drawing lands in `drawing`.
struct FrameSplit {
    // From the frame's start to the world's drawing: time, physics, scripts, routines.
    float simulation = 0;
    // Sorting renderers, rebuilding merged meshes and culling, on the CPU.
    float prepare = 0;
    float shadow = 0;
    // Merged containers: the cars' attached details and whatever else keeps still.
    float merged = 0;
    // Everything drawn per mesh and material: flying details, the arena's pieces.
    float instanced = 0;
    float particles = 0;
    float trails = 0;
    float outlines = 0;
    // Stretching a scaled-down 3D view to the window.
    float upscale = 0;
    // From the world's drawing to the end of the frame: the UI, the GUI pass, destroys.
    float ui = 0;
    // Drawing not timed pass by pass: the 3D passes' calls (what they queue is waited for in
    // the next frame's swap).
    float drawing = 0;
    // Showing the frame before, with the wait for whatever of it was still being drawn.
    float swap = 0;

    FrameSplit& operator+=(const FrameSplit& o) {
        simulation += o.simulation;
        prepare += o.prepare;
        shadow += o.shadow;
        merged += o.merged;
        instanced += o.instanced;
        particles += o.particles;
        trails += o.trails;
        outlines += o.outlines;
        upscale += o.upscale;
        ui += o.ui;
        drawing += o.drawing;
        swap += o.swap;
        return *this;
    }
    float total() const {
        return simulation + prepare + shadow + merged + instanced + particles + trails + outlines + upscale + ui +
               drawing + swap;
    }

    // Wall time; the processor time of every thread of the process (on a machine shared with
    // other work it still shows what a pass costs, when the frame waits in between, as the
    // split's waits do); or the calling thread's own processor time (what cannot be spread
    // over other cores: a software renderer runs the vertex stage on the thread that draws).
    enum class Clock { Wall, Processor, Thread };
    static double NowSeconds(Clock clock = Clock::Wall) {
        if (clock == Clock::Processor) return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
        if (clock == Clock::Thread) {
            timespec t{};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
            return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
};

}  // namespace engine
