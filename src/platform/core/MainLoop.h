#pragma once
#include <functional>

namespace engine {

class World;

// Real-time frames for a window, until the world asks to quit or `maxFrames` frames have
// run (-1: no limit). On the desktop this paces to the world's target frame rate and returns
// when done. In a browser the page owns the loop: each animation frame runs one world frame,
// and this never returns, so `world` must stay alive (a local of main is, as its stack is
// never unwound). `betweenFrames`, if given, runs after each frame, outside it (it may load
// a scene or run frames of its own).
void RunMainLoop(World& world, int maxFrames, std::function<void()> betweenFrames = {});

}  // namespace engine
