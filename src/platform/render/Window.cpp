/*
 * Opens an SDL window with a GL context, presents its frames and tears everything down. Open sets
 * up the video subsystem, window, context and GL entry points in that order, and Close undoes
 * them. On desktop, Present only queues the swap, so ShowQueued must run before the next frame
 * draws into the window; in the browser Present swaps directly.
 */
#include "platform/render/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "platform/render/GlFunctions.h"

namespace engine {
namespace {
void* LoadProc(const char* name) { return SDL_GL_GetProcAddress(name); }
}  // namespace

Window::~Window() { Close(); }

// Closes whatever was open first, so it can be called again to reopen with other options.
bool Window::Open(const WindowOptions& options, std::string& error) {
    Close();
    offscreen_ = options.offscreen;
    paced_ = options.paced;
    // The offscreen driver renders through EGL with Mesa and needs no display server.
    if (offscreen_) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL video: ") + SDL_GetError();
        return false;
    }
#ifdef __EMSCRIPTEN__
    // The browser's WebGL 2 is GL ES 3.0.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    const char* const kContextName = "WebGL 2 context";
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    const char* const kContextName = "OpenGL 3.3 core context";
#endif
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (offscreen_) flags |= SDL_WINDOW_HIDDEN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen && !offscreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (!offscreen_) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(1, options.width), std::max(1, options.height), flags);
    if (!window_) {
        // The error text is taken before Close, whose own SDL calls could replace it.
        error = std::string("window: ") + SDL_GetError();
        Close();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string(kContextName) + ": " + SDL_GetError();
        Close();
        return false;
    }
    const char* missing = nullptr;
    // Comes after context creation, which also makes the context current; entry points may depend
    // on it.
    if (!gl::Load(LoadProc, &missing)) {
        error = std::string("OpenGL entry point missing: ") + missing;
        Close();
        return false;
    }
#ifndef __EMSCRIPTEN__
    // (The browser's animation frames are the vsync; it has no swap interval to set.)
    vsync_ = !offscreen_ && options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    // vsync_ is true only if the driver accepted the interval, so a refusal falls back to the
    // pacing in Present.
    if (!vsync_) SDL_GL_SetSwapInterval(0);
#endif
    lastPresent_ = SDL_GetPerformanceCounter();
    return true;
}

void Window::ShowQueued() {
    if (!queued_) return;
    // Cleared before the swap, so a second call without a new Present does nothing.
    queued_ = false;
    if (window_) SDL_GL_SwapWindow(window_);
}

void Window::Close() {
    queued_ = false;
    if (context_) {
        // Told before the context goes, because textures and batches ask the gl layer whether they
        // may still free their names.
        gl::MarkContextLost();
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::DrawableSize(int& width, int& height) const {
    width = height = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &width, &height);
}

void Window::Present() {
    if (!window_) return;
#ifdef __EMSCRIPTEN__
    // The page shows the canvas when the animation frame returns, without waiting here; its
    // animation frames pace the loop too.
    SDL_GL_SwapWindow(window_);
    return;
#else
    // Submits the frame's commands without waiting for them to finish.
    gl::Flush();
    queued_ = true;
#endif
    if (vsync_ || offscreen_ || !paced_) return;
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    const uint64_t frame = frequency / 60;
    const uint64_t now = SDL_GetPerformanceCounter();
    const uint64_t elapsed = now - lastPresent_;
    // At 1,000,000,000 ticks a second a frame is 16,666,666 ticks; with 10,000,000 elapsed, the
    // wait truncates to 6 ms. The check before it keeps the unsigned subtraction from wrapping.
    if (elapsed < frame) SDL_Delay(static_cast<Uint32>((frame - elapsed) * 1000 / frequency));
    // Read after the wait, so a late frame is not made up for by shorter ones later.
    lastPresent_ = SDL_GetPerformanceCounter();
}

}  // namespace engine
