#pragma once
#include <cstdint>
#include <string>

#include "platform/render/WindowOptions.h"

struct SDL_Window;

namespace engine {

// The SDL window and its OpenGL 3.3 core context (private to the renderer). Owns SDL's video
// subsystem while open; event pumping belongs to the input module.
class Window {
public:
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    // False with a reason in `error`; the window is then closed again.
    bool Open(const WindowOptions& options, std::string& error);
    void Close();
    bool isOpen() const { return window_ != nullptr; }
    bool offscreen() const { return offscreen_; }

    // The drawable size in pixels (differs from the window size on high-DPI screens).
    void DrawableSize(int& width, int& height) const;
    // Hands the frame over: starts its drawing and queues the swap, which ShowQueued makes.
    // Without vsync, waits out the rest of a 1/60 s frame (not offscreen, not when opened
    // unpaced). A software renderer's swap waits until the whole frame is drawn, so the swap
    // is made as late as possible: the next frame simulates while this one is still drawn.
    void Present();
    // Swaps a queued frame, if any: before anything is drawn into the window's framebuffer.
    void ShowQueued();

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool offscreen_ = false;
    bool vsync_ = false;
    bool paced_ = true;
    bool queued_ = false;
    uint64_t lastPresent_ = 0;
};

}  // namespace engine
