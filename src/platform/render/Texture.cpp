/*
 * Holds an image in CPU memory and mirrors it to a GL texture when it is bound. Each change raises
 * version_, and Bind uploads when uploadedVersion_ differs from it. The GL name and its context
 * generation are mutable caches, so a const texture can be bound and follow a context change.
 */
#include "platform/render/Texture.h"

#include <algorithm>

#include "platform/render/GlFunctions.h"

namespace engine {
namespace {
constexpr int kMaxSide = 8192;
}

// pixels_ is sized from the clamped members, so it relies on width_ and height_ being declared
// before it. A 0 x 0 request gives one texel.
Texture::Texture(int width, int height)
    : width_(std::clamp(width, 1, kMaxSide)),
      height_(std::clamp(height, 1, kMaxSide)),
      pixels_(static_cast<size_t>(width_) * height_ * 4, 0) {}

Texture::~Texture() {
    // A name belongs to the context that made it; with that context gone there is nothing to free.
    if (glName_ != 0 && gl::ContextAlive() && gl::ContextGeneration() == glContext_) gl::DeleteTextures(1, &glName_);
}

// Copies row by row because the row length changes: going from 4x4 to 8x2 copies 2 rows of 16
// bytes into rows of 32. Pointers into the old pixels become invalid.
void Texture::Resize(int width, int height) {
    width = std::clamp(width, 1, kMaxSide);
    height = std::clamp(height, 1, kMaxSide);
    std::vector<uint8_t> resized(static_cast<size_t>(width) * height * 4, 0);
    const int rows = std::min(height, height_);
    const size_t rowBytes = static_cast<size_t>(std::min(width, width_)) * 4;
    for (int y = 0; y < rows; ++y) {
        std::copy_n(pixels_.begin() + static_cast<size_t>(y) * width_ * 4, rowBytes,
                    resized.begin() + static_cast<size_t>(y) * width * 4);
    }
    pixels_.swap(resized);
    width_ = width;
    height_ = height;
    MarkChanged();
}

// Made once and never deleted, so its address stays valid for SpriteBatch's comparison.
const Texture& Texture::White() {
    static const Texture* white = [] {
        auto* t = new Texture(1, 1);
        std::fill(t->pixels_.begin(), t->pixels_.end(), uint8_t{255});
        return t;
    }();
    return *white;
}

void Texture::Bind() const {
    const unsigned context = gl::ContextGeneration();
    if (glName_ == 0 || glContext_ != context) {
        gl::GenTextures(1, &glName_);
        glContext_ = context;
        // Versions start at 1, so 0 never matches and forces an upload.
        uploadedVersion_ = 0;
    }
    if (uploadedVersion_ != version_ && uploadedVersion_ != 0) {
        // Changed pixels go into fresh storage: refilling storage that drawing still in flight
        // reads (a software renderer's last frame) would wait for that drawing to finish.
        gl::DeleteTextures(1, &glName_);
        gl::GenTextures(1, &glName_);
    }
    gl::BindTexture(GL_TEXTURE_2D, glName_);
    if (uploadedVersion_ == version_) return;
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    // Set only along with an upload, so a change to `smooth` shows after the next MarkChanged().
    // GL's default minifying filter needs mipmaps, and only level 0 exists here.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels_.data());
    uploadedVersion_ = version_;
}

}  // namespace engine
