#pragma once
#include <cstdint>

#include "platform/core/Math.h"

namespace engine {

// A depth texture rendered from the sun (private to the renderer): an orthographic box
// around the part of the view that needs shadows, snapped to whole texels so that shadows
// do not shimmer while the camera moves.
class ShadowMap {
public:
    ShadowMap() = default;
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;
    ~ShadowMap();

    bool Create(int size);
    // Creates the map again at another size (the quality governor's first step).
    bool Resize(int size);
    int size() const { return size_; }
    uint32_t texture() const { return texture_; }

    // Fits the light's box around the sphere holding `corners` (the shadowed slice of the
    // view frustum), reaching `casterReach` further towards the light for casters outside it.
    void Fit(const Vector3 (&corners)[8], const Vector3& lightDirection, float casterReach);
    const Matrix4& lightViewProjection() const { return lightViewProjection_; }

    // Binds the depth target and its viewport and clears it; the caller draws the casters and
    // ends the pass. The outermost ring of texels is never drawn into.
    void BeginPass() const;
    void EndPass() const;

private:
    void Release();

    uint32_t framebuffer_ = 0;
    uint32_t texture_ = 0;
    int size_ = 0;
    unsigned generation_ = 0;
    Matrix4 lightViewProjection_{1};
};

}  // namespace engine
