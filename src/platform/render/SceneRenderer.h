#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/FrameSplit.h"
#include "platform/render/Image.h"
#include "platform/render/InstanceBatcher.h"
#include "platform/render/RenderStats.h"
#include "platform/render/RibbonBuilder.h"
#include "platform/render/ScaledTarget.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/ShadowMap.h"

namespace engine {

class MergedRenderGroup;
class MeshRenderer;
class Outline;

// Everything about the view and the light one frame needs.
struct SceneView {
    int width = 1;
    int height = 1;
    Matrix4 viewProjection{1};
    Color background;
    // The slice of the view frustum that receives shadows.
    Vector3 shadowCorners[8];
    Vector3 lightDirection{0, -1, 0};
    Color lightColor;
    float shadowStrength = 0;
    // Below 1 the view is drawn offscreen at this share of the size and stretched.
    float renderScale = 1;
};

// What one frame draws, gathered on the CPU by the render system.
struct SceneContent {
    const std::vector<MergedRenderGroup*>* groups;
    const InstanceBatcher* batcher;
    const std::vector<Outline*>* outlines;
    const std::vector<InstanceData>* particles;
    const std::vector<RibbonVertex>* ribbons;
    // False draws each instance with its own call (for comparisons).
    bool instanced = true;
};

// The GL half of the render system (private): shadow pass, lit pass, outlines, particles and
// ribbons, into the default framebuffer. Needs a current GL context for its whole life.
class SceneRenderer {
public:
    SceneRenderer() = default;
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;
    ~SceneRenderer();

    bool Init(std::string& error);
    // A frame draws in two calls: the shadow map (and the frame's instance upload) first, then
    // the view, which reads that map. In between the window may swap the frame before.
    // With `split`, each waits for each pass's drawing and adds its milliseconds on `clock` there.
    void DrawShadows(const SceneView& view, const SceneContent& content, RenderStats& stats,
                     FrameSplit* split = nullptr, FrameSplit::Clock clock = FrameSplit::Clock::Wall);
    void Draw(const SceneView& view, const SceneContent& content, RenderStats& stats, FrameSplit* split = nullptr,
              FrameSplit::Clock clock = FrameSplit::Clock::Wall);
    // Reads the default framebuffer's colour (before it is presented).
    void ReadPixels(int width, int height, Image& out);
    void SetShadowMapSize(int size);
    // Waits until the frame's drawing is done (a software renderer draws only now).
    static void Finish();

private:
    struct LitUniforms {
        int viewProjection, lightViewProjection, shadowMap, lightDirection, lightColor, ambient, shadowStrength, texel,
            emission;
    };
    struct PassTimer {
        PassTimer(FrameSplit* s, FrameSplit::Clock c) : split(s), clock(c), start(s ? FrameSplit::NowSeconds(c) : 0) {}
        void Lap(float FrameSplit::*pass);
        FrameSplit* split;
        FrameSplit::Clock clock;
        double start;
    };
    static LitUniforms LitLocations(const ShaderProgram& program);
    static void SetOpaqueState();
    void UploadInstances(const SceneContent& content);
    void DrawCasters(const SceneContent& content, RenderStats& stats);
    void DrawOutlines(const SceneView& view, const SceneContent& content, RenderStats& stats);
    void DrawParticles(const SceneContent& content, RenderStats& stats);
    void DrawRibbons(const SceneView& view, const SceneContent& content, RenderStats& stats);
    void DrawGroups(const SceneContent& content, bool colored, RenderStats& stats);
    void DrawBuckets(const SceneContent& content, bool colored, RenderStats& stats);
    static void SetConstantInstance(const Matrix4& model, const Color& color);

    ShaderProgram lit_;
    ShaderProgram unshadowed_;
    ShaderProgram depth_;
    ShaderProgram outline_;
    ShaderProgram ribbon_;
    LitUniforms litU_{};
    LitUniforms unshadowedU_{};
    // The lit program of the frame being drawn: shadowed or not.
    const LitUniforms* activeLit_ = &litU_;
    int depthLightViewProjection_ = -1;
    int outlineViewProjection_ = -1;
    int outlineGrow_ = -1;
    int ribbonViewProjection_ = -1;
    // Frames take turns: a frame's casters go into one map while the frame before may still be
    // drawn reading the other (a software renderer would wait for it otherwise).
    ShadowMap shadowMaps_[2];
    int shadowTurn_ = 0;
    ShadowMap& shadowMap() { return shadowMaps_[shadowTurn_]; }
    ScaledTarget scaled_;
    uint32_t instanceBuffer_ = 0;
    size_t instanceCapacity_ = 0;
    size_t particleOffset_ = 0;
    uint32_t ribbonArray_ = 0;
    uint32_t ribbonBuffer_ = 0;
    size_t ribbonCapacity_ = 0;
    unsigned generation_ = 0;
    std::vector<MeshRenderer*> outlined_;
};

}  // namespace engine
