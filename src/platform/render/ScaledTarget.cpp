/*
 * Keeps one framebuffer with a colour and a depth renderbuffer, made on the first Bind and made
 * again when the size or the GL context changes. Bind comes before the drawing and BlitToWindow
 * after it. A non-zero framebuffer_ marks the target as existing.
 */
#include "platform/render/ScaledTarget.h"

#include "platform/render/GlFunctions.h"

namespace engine {

ScaledTarget::~ScaledTarget() { Release(); }

void ScaledTarget::Release() {
    // Names from a context that has gone are only forgotten: in a newer context the same numbers
    // may belong to other objects.
    if (framebuffer_ && generation_ == gl::ContextGeneration() && gl::ContextAlive()) {
        gl::DeleteFramebuffers(1, &framebuffer_);
        gl::DeleteRenderbuffers(1, &color_);
        gl::DeleteRenderbuffers(1, &depth_);
    }
    framebuffer_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

bool ScaledTarget::Bind(int width, int height) {
    if (framebuffer_ && (width != width_ || height != height_ || generation_ != gl::ContextGeneration())) Release();
    if (!framebuffer_) {
        generation_ = gl::ContextGeneration();
        gl::GenRenderbuffers(1, &color_);
        gl::BindRenderbuffer(GL_RENDERBUFFER, color_);
        gl::RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        gl::GenRenderbuffers(1, &depth_);
        gl::BindRenderbuffer(GL_RENDERBUFFER, depth_);
        gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        gl::BindRenderbuffer(GL_RENDERBUFFER, 0);
        gl::GenFramebuffers(1, &framebuffer_);
        gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        width_ = width;
        height_ = height;
        if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
            // Clears the names as well, so the next Bind tries again from the start.
            Release();
            return false;
        }
    }
    gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
}

void ScaledTarget::BlitToWindow(int width, int height) const {
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Linear filtering is allowed because only colour is copied; GL rejects it for depth.
    gl::BlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine
