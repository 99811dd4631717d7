#pragma once
#include <string>

namespace engine {

// How the game's window is opened. Offscreen renders into a hidden surface (no display
// needed), for screenshots and tests.
struct WindowOptions {
    std::string title = "Blockwreck";
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    bool resizable = true;
    bool offscreen = false;
    bool vsync = true;
    // False presents each frame at once, however fast they come (measuring what one costs).
    bool paced = true;
};

}  // namespace engine
