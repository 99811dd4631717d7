#pragma once

namespace engine {

// The size of the game's window (or offscreen target) in pixels. Headless runs report the
// default portrait 540x960 until somebody sets another size; the window keeps it current on
// resizes. Process-wide, like the one window it describes.
class Screen {
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    static int width();
    static int height();
    // Sizes below 1 are clamped to 1.
    static void SetSize(int width, int height);
};

}  // namespace engine
