#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// An RGBA8 image with premultiplied alpha, kept on the CPU and uploaded to the GPU on first use (and again after a
// change). Pixels are rows bottom to top, as GL reads them: (0, 0) is the bottom-left texel.
// Headless runs never upload. Not copyable: sprites and fonts refer to it by address.
class Texture {
public:
    // A width x height texture (both clamped to [1, 8192]) filled with transparent black.
    Texture(int width, int height);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Writable pixels; call MarkChanged() after writing so the next draw re-uploads.
    std::vector<uint8_t>& mutablePixels() { return pixels_; }
    void MarkChanged() { ++version_; }
    // Resizes, keeping the overlapping pixels (used by atlases that grow).
    void Resize(int width, int height);

    // Linear filtering (default) or nearest.
    bool smooth = true;

    // A shared 1x1 opaque white texture: untextured quads draw with it.
    static const Texture& White();

    // GPU side, for render/ only: binds the texture to the active unit, uploading first if
    // needed. Requires a live GL context.
    void Bind() const;

private:
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
    uint64_t version_ = 1;
    mutable uint64_t uploadedVersion_ = 0;
    mutable unsigned glName_ = 0;
    mutable unsigned glContext_ = 0;
};

}  // namespace engine
