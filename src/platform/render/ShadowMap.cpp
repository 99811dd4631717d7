/*
 * Owns a depth-only framebuffer and computes the orthographic light matrix for it. Create or
 * Resize must come before Fit, because the snapping there depends on the map's size. BeginPass and
 * EndPass then bracket the drawing of the casters. EndPass leaves the framebuffer and viewport as
 * they are, so the next pass has to set its own.
 */
#include "platform/render/ShadowMap.h"

#include <cmath>

#include "platform/render/GlFunctions.h"

namespace engine {

ShadowMap::~ShadowMap() { Release(); }

void ShadowMap::Release() {
    if (framebuffer_ && generation_ == gl::ContextGeneration() && gl::ContextAlive()) {
        gl::DeleteFramebuffers(1, &framebuffer_);
        gl::DeleteTextures(1, &texture_);
    }
    framebuffer_ = 0;
    texture_ = 0;
}

bool ShadowMap::Resize(int size) {
    if (size == size_) return true;
    Release();
    return Create(size);
}

bool ShadowMap::Create(int size) {
    size_ = size;
    generation_ = gl::ContextGeneration();
    gl::GenTextures(1, &texture_);
    gl::BindTexture(GL_TEXTURE_2D, texture_);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Linear filtering with compare mode gives a 2x2 hardware PCF per tap.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // GL ES has no border colour: the lit shader treats points outside the map as lit.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    gl::GenFramebuffers(1, &framebuffer_);
    gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    const GLenum none = GL_NONE;
    gl::DrawBuffers(1, &none);
    gl::ReadBuffer(GL_NONE);
    const bool complete = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

void ShadowMap::Fit(const Vector3 (&corners)[8], const Vector3& lightDirection, float casterReach) {
    Vector3 center(0);
    for (const Vector3& c : corners) center += c / 8.0f;
    // A sphere keeps the box the same size when the view only turns, so the texel size used for
    // snapping holds still.
    float radius = 0;
    for (const Vector3& c : corners) radius = std::max(radius, glm::length(c - center));
    // Coinciding corners would give a zero radius, and with it a zero texel to divide by and an
    // empty box.
    radius = std::max(radius, 1e-3f);

    const Vector3 dir = math::SafeNormalize(lightDirection);
    // An up vector nearly parallel to the light would make the cross product in lookAtLH
    // degenerate.
    const Vector3 up = std::abs(dir.y) > 0.99f ? math::kForward : math::kUp;
    // The light's view sits at the world origin, so the snapping grid stays fixed in the world
    // while the camera moves.
    Matrix4 view = glm::lookAtLH(Vector3(0), dir, up);
    // Snap the centre to whole texels in light space.
    const float texel = 2.0f * radius / static_cast<float>(std::max(size_, 1));
    Vector3 lightCenter = Vector3(view * Vector4(center, 1));
    // With radius 32 and size 1024 a texel is 0.0625 units, so x = 10.1 becomes floor(161.6) *
    // 0.0625 = 10.0625.
    lightCenter.x = std::floor(lightCenter.x / texel) * texel;
    lightCenter.y = std::floor(lightCenter.y / texel) * texel;
    const Matrix4 projection = glm::orthoLH_NO(lightCenter.x - radius, lightCenter.x + radius, lightCenter.y - radius,
                                               lightCenter.y + radius, lightCenter.z - radius - casterReach,
                                               lightCenter.z + radius);
    lightViewProjection_ = projection * view;
}

void ShadowMap::BeginPass() const {
    gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl::Viewport(0, 0, size_, size_);
    // The clear comes before the scissor because the scissor test limits clears too, and the
    // border would keep old depth.
    gl::Clear(GL_DEPTH_BUFFER_BIT);
    // The outermost texels stay cleared: a lookup beyond the map clamps onto them and reads lit.
    gl::Enable(GL_SCISSOR_TEST);
    gl::Scissor(1, 1, size_ - 2, size_ - 2);
}

// Left on, the scissor would also crop later passes.
void ShadowMap::EndPass() const { gl::Disable(GL_SCISSOR_TEST); }

}  // namespace engine
