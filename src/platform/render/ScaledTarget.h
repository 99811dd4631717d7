#pragma once
#include <cstdint>

namespace engine {

// An offscreen colour and depth target for drawing the 3D view below the window's resolution
// (private to the renderer). The view is drawn into it and stretched onto the window, and the
// UI is then drawn over it at full resolution.
class ScaledTarget {
public:
    ScaledTarget() = default;
    ScaledTarget(const ScaledTarget&) = delete;
    ScaledTarget& operator=(const ScaledTarget&) = delete;
    ~ScaledTarget();

    // Binds the target at this size, making it again when the size changed. False when the
    // driver cannot make it: then the default framebuffer is bound.
    bool Bind(int width, int height);
    // Stretches the target onto the default framebuffer and leaves that bound.
    void BlitToWindow(int width, int height) const;

private:
    void Release();

    uint32_t framebuffer_ = 0;
    uint32_t color_ = 0;
    uint32_t depth_ = 0;
    int width_ = 0;
    int height_ = 0;
    unsigned generation_ = 0;
};

}  // namespace engine
