#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

class World;

class Texture;

// One corner of a textured quad. `color` is straight-alpha RGBA8 (see PackColor); textures
// hold premultiplied alpha and the tint is premultiplied on the GPU.
struct SpriteVertex {
    Vector3 position{0};
    Vector2 uv{0};
    uint32_t color = 0xffffffffu;
};

// Batched textured quads with a tint and alpha blending: quads are collected in submission
// order and drawn with one draw call per run of the same texture. Positions are in whatever
// space `projection` maps to clip space (pixels for 2D). Without a current GL context the
// quads are counted and dropped, so layout and batching behave the same headless.
// Buffers are kept between frames: steady-state drawing allocates nothing.
class SpriteBatch {
public:
    SpriteBatch();
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;
    ~SpriteBatch();

    // Starts a batch. depthTest: quads are tested (not written) against the scene's depth,
    // for world-space UI.
    void Begin(const Matrix4& projection, bool depthTest = false);
    void DrawQuad(const Texture& texture, const SpriteVertex (&corners)[4]);
    // The axis-aligned rectangle [min, max] with texture coordinates [uvMin, uvMax], each
    // corner optionally transformed by `transform` before the projection.
    void Draw(const Texture& texture, Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax,
              Color tint, const Matrix4* transform = nullptr);
    // Draws what is pending and ends the batch.
    void End();

    // Draw calls issued (or, headless, that would have been) since the last Begin.
    int drawCalls() const { return drawCalls_; }
    int quadCount() const { return quadCount_; }

    static uint32_t PackColor(Color c);
    // True when a GL context is current on this thread (windowed or offscreen runs) and the
    // current world's drawing is not held.
    static bool HasGlContext();
    // While `world`'s drawing is held, HasGlContext reads false in it: nothing is drawn
    // (RenderSystem::HoldDrawing).
    static void HoldDrawing(World& world, bool held);

private:
    struct GpuState;
    void Flush();

    std::vector<SpriteVertex> vertices_;
    const Texture* texture_ = nullptr;
    Matrix4 projection_{1};
    bool depthTest_ = false;
    bool active_ = false;
    int drawCalls_ = 0;
    int quadCount_ = 0;
    std::unique_ptr<GpuState> gpu_;
};

}  // namespace engine
