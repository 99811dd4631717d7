/*
 * Issues the GL calls for a frame that has already been sorted and culled. DrawShadows must come
 * before Draw: it uploads the instance buffer both of them read, and fills the shadow map Draw
 * samples. Draw then goes from opaque meshes to blended particles and ribbons to outlines, and
 * stretches the result onto the window if it was drawn smaller. The helpers share activeLit_, the
 * uniform locations of whichever lit program is in use, and particleOffset_, where the particles
 * start in the instance buffer.
 */
#include "platform/render/SceneRenderer.h"

#include <algorithm>
#include <string>

#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/render/GlFunctions.h"
#include "platform/render/GpuMesh.h"
#include "platform/render/MergedRenderGroup.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Outline.h"
#include "platform/render/QualityGovernor.h"
#include "platform/render/ShaderSources.h"

namespace engine {
namespace {
const Vector3 kAmbient(0.42f, 0.45f, 0.52f);

void* ByteOffset(size_t bytes) { return reinterpret_cast<void*>(bytes); }
}  // namespace

SceneRenderer::~SceneRenderer() {
    // The names belong to the context Init ran in; once that has gone there is nothing left to
    // delete.
    if (generation_ != gl::ContextGeneration() || !gl::ContextAlive()) return;
    if (instanceBuffer_) gl::DeleteBuffers(1, &instanceBuffer_);
    if (ribbonBuffer_) gl::DeleteBuffers(1, &ribbonBuffer_);
    if (ribbonArray_) gl::DeleteVertexArrays(1, &ribbonArray_);
}

bool SceneRenderer::Init(std::string& error) {
    generation_ = gl::ContextGeneration();
    if (!lit_.Build(shaders::kLitVertex, shaders::kLitFragment, error)) return false;
    // Takes over from lit_ in Draw when the shadow strength is 0. Sharing the vertex shader lets
    // the same meshes and instance data feed both.
    if (!unshadowed_.Build(shaders::kLitVertex, shaders::kUnshadowedFragment, error)) return false;
    if (!depth_.Build(shaders::kDepthVertex, shaders::kDepthFragment, error)) return false;
    if (!outline_.Build(shaders::kOutlineVertex, shaders::kFlatFragment, error)) return false;
    if (!ribbon_.Build(shaders::kRibbonVertex, shaders::kFlatFragment, error)) return false;
    litU_ = LitLocations(lit_);
    unshadowedU_ = LitLocations(unshadowed_);
    depthLightViewProjection_ = depth_.Location("uLightViewProjection");
    outlineViewProjection_ = outline_.Location("uViewProjection");
    outlineGrow_ = outline_.Location("uGrow");
    ribbonViewProjection_ = ribbon_.Location("uViewProjection");
    // Full quality; the governor resizes it from there.
    for (ShadowMap& map : shadowMaps_) {
        if (!map.Create(QualityGovernor::SettingsAt(0).shadowMapSize)) {
            error = "shadow map framebuffer incomplete";
            return false;
        }
    }
    gl::GenBuffers(1, &instanceBuffer_);
    gl::GenVertexArrays(1, &ribbonArray_);
    gl::GenBuffers(1, &ribbonBuffer_);
    // The vertex array records the two attributes and the buffer they read, so DrawRibbons only
    // has to bind it.
    gl::BindVertexArray(ribbonArray_);
    gl::BindBuffer(GL_ARRAY_BUFFER, ribbonBuffer_);
    gl::EnableVertexAttribArray(0);
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(RibbonVertex), ByteOffset(offsetof(RibbonVertex, position)));
    gl::VertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(RibbonVertex), ByteOffset(offsetof(RibbonVertex, color)));
    gl::BindVertexArray(0);
    // GL keeps an error until it is asked for, so one check covers the calls above. The comma
    // expression stores the text and yields false.
    return gl::GetError() == GL_NO_ERROR || (error = "GL error during set-up", false);
}

SceneRenderer::LitUniforms SceneRenderer::LitLocations(const ShaderProgram& p) {
    // Matched by position, so the order here must stay that of the members of LitUniforms.
    return {p.Location("uViewProjection"), p.Location("uLightViewProjection"), p.Location("uShadowMap"),
            p.Location("uLightDirection"), p.Location("uLightColor"),          p.Location("uAmbient"),
            p.Location("uShadowStrength"), p.Location("uTexel"),               p.Location("uEmission")};
}

// Gives a draw without instances the same inputs as an instanced one: attributes 2 to 5 take the
// matrix columns and 6 the colour. GL uses these constants only while the attribute arrays are
// off, which is why callers call UnbindInstances first.
void SceneRenderer::SetConstantInstance(const Matrix4& model, const Color& color) {
    for (int i = 0; i < 4; ++i) gl::VertexAttrib4fv(2 + i, &model[i][0]);
    gl::VertexAttrib4fv(6, &color.r);
}

void SceneRenderer::UploadInstances(const SceneContent& content) {
    const auto& batched = content.batcher->instances();
    const auto& particles = *content.particles;
    // Batched instances come first and particles follow in the same buffer: after 100 batched ones
    // the particles start at 100 * sizeof(InstanceData).
    particleOffset_ = batched.size() * sizeof(InstanceData);
    const size_t bytes = particleOffset_ + particles.size() * sizeof(InstanceData);
    gl::BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    if (bytes > instanceCapacity_) {
        // Takes half as much again, so a slowly growing scene does not outgrow the buffer every
        // frame: 6000 bytes needed reserve 9000.
        instanceCapacity_ = bytes + bytes / 2;
        gl::BufferData(GL_ARRAY_BUFFER, instanceCapacity_, nullptr, GL_STREAM_DRAW);
    } else {
        // Orphan last frame's storage so the driver need not wait for draws still reading it.
        gl::BufferData(GL_ARRAY_BUFFER, instanceCapacity_, nullptr, GL_STREAM_DRAW);
    }
    if (!batched.empty()) gl::BufferSubData(GL_ARRAY_BUFFER, 0, particleOffset_, batched.data());
    if (!particles.empty()) {
        gl::BufferSubData(GL_ARRAY_BUFFER, particleOffset_, particles.size() * sizeof(InstanceData), particles.data());
    }
}

void SceneRenderer::DrawGroups(const SceneContent& content, bool colored, RenderStats& stats) {
    for (const MergedRenderGroup* group : *content.groups) {
        GpuMesh& gpu = GpuMesh::For(group->mesh());
        gpu.UnbindInstances();
        const Matrix4& model = group->transform().localToWorld();
        const auto& subMeshes = group->mesh().subMeshes();
        for (size_t i = 0; i < subMeshes.size(); ++i) {
            // The materials run parallel to the submeshes, so both are read with the same index.
            const Material& material = *group->subMeshMaterials()[i];
            SetConstantInstance(model, material.color);
            // activeLit_ is set in Draw, and the shadow pass runs before that with a program of
            // its own, so it must not be used there.
            if (colored) ShaderProgram::Set(activeLit_->emission, material.emission);
            gl::DrawElements(GL_TRIANGLES, subMeshes[i].indexCount, GL_UNSIGNED_INT,
                             ByteOffset(subMeshes[i].firstIndex * sizeof(uint32_t)));
            ++stats.drawCalls;
            stats.triangles += static_cast<int>(subMeshes[i].indexCount / 3);
        }
    }
}

void SceneRenderer::DrawBuckets(const SceneContent& content, bool colored, RenderStats& stats) {
    for (const InstanceBucket& bucket : content.batcher->buckets()) {
        // Culling can leave a bucket without instances. The shadow pass also leaves out materials
        // that cast none.
        if (bucket.instanceCount == 0 || (!colored && !bucket.material->castsShadows)) continue;
        GpuMesh& gpu = GpuMesh::For(*bucket.mesh);
        if (colored) ShaderProgram::Set(activeLit_->emission, bucket.material->emission);
        // Counted before the two ways part, so both report the same: a 36-index mesh drawn 50
        // times adds 600.
        stats.triangles += static_cast<int>(gpu.indexCount() / 3 * bucket.instanceCount);
        if (!content.instanced) {
            for (uint32_t i = 0; i < bucket.instanceCount; ++i) {
                // Moves the attribute offset on by one instance per call and reads the same buffer
                // as the instanced way.
                gpu.BindInstances(instanceBuffer_, (bucket.firstInstance + i) * sizeof(InstanceData));
                gl::DrawElementsInstanced(GL_TRIANGLES, gpu.indexCount(), GL_UNSIGNED_INT, nullptr, 1);
                ++stats.drawCalls;
            }
            continue;
        }
        // OpenGL 3.3 has no draw call that takes a first instance, so the bucket's start is given
        // as a byte offset into the buffer.
        gpu.BindInstances(instanceBuffer_, bucket.firstInstance * sizeof(InstanceData));
        gl::DrawElementsInstanced(GL_TRIANGLES, gpu.indexCount(), GL_UNSIGNED_INT, nullptr, bucket.instanceCount);
        ++stats.drawCalls;
    }
}

void SceneRenderer::DrawCasters(const SceneContent& content, RenderStats& stats) {
    shadowMap().BeginPass();
    depth_.Use();
    ShaderProgram::Set(depthLightViewProjection_, shadowMap().lightViewProjection());
    // Pushes the casters' depth a little away from the light, so that lit surfaces do not shadow
    // themselves. It has to be off again afterwards, or the view's own depths would be shifted
    // too.
    gl::Enable(GL_POLYGON_OFFSET_FILL);
    gl::PolygonOffset(1.5f, 3.0f);
    DrawGroups(content, false, stats);
    DrawBuckets(content, false, stats);
    gl::Disable(GL_POLYGON_OFFSET_FILL);
    shadowMap().EndPass();
}

void SceneRenderer::DrawOutlines(const SceneView& view, const SceneContent& content, RenderStats& stats) {
    bool begun = false;
    for (const Outline* outline : *content.outlines) {
        if (!outline->isActiveAndEnabled()) continue;
        // The program and the culling change are set up at the first active outline, so a frame
        // without any pays nothing.
        if (!begun) {
            outline_.Use();
            ShaderProgram::Set(outlineViewProjection_, view.viewProjection);
            // Draws only the faces turned away from the camera, so the enlarged copy shows as a
            // rim around the object and does not cover its front.
            gl::CullFace(GL_FRONT);
            begun = true;
        }
        ShaderProgram::Set(outlineGrow_, outline->outlineWidth());
        outlined_.clear();
        outline->entity().GetAllInChildren(outlined_);
        for (const MeshRenderer* r : outlined_) {
            if (!r->enabled() || !r->mesh()) continue;
            GpuMesh& gpu = GpuMesh::For(*r->mesh());
            gpu.UnbindInstances();
            SetConstantInstance(r->transform().localToWorld(), outline->outlineColor());
            gl::DrawElements(GL_TRIANGLES, gpu.indexCount(), GL_UNSIGNED_INT, nullptr);
            ++stats.drawCalls;
        }
    }
    if (begun) gl::CullFace(GL_BACK);
}

// Draws all particles as cubes in one call. Relies on the lit program still being in use, so it
// must run before DrawRibbons switches to another.
void SceneRenderer::DrawParticles(const SceneContent& content, RenderStats& stats) {
    if (content.particles->empty()) return;
    GpuMesh& gpu = GpuMesh::For(*Mesh::Cube());
    gpu.BindInstances(instanceBuffer_, particleOffset_);
    ShaderProgram::Set(activeLit_->emission, 1.0f);
    const auto count = static_cast<GLsizei>(content.particles->size());
    gl::DrawElementsInstanced(GL_TRIANGLES, gpu.indexCount(), GL_UNSIGNED_INT, nullptr, count);
    ++stats.drawCalls;
}

void SceneRenderer::DrawRibbons(const SceneView& view, const SceneContent& content, RenderStats& stats) {
    const auto& vertices = *content.ribbons;
    if (vertices.empty()) return;
    gl::BindBuffer(GL_ARRAY_BUFFER, ribbonBuffer_);
    const size_t bytes = vertices.size() * sizeof(RibbonVertex);
    if (bytes > ribbonCapacity_) ribbonCapacity_ = bytes + bytes / 2;
    // Asks for new storage even when the size has not grown, so the upload need not wait for an
    // earlier frame's draw.
    gl::BufferData(GL_ARRAY_BUFFER, ribbonCapacity_, nullptr, GL_STREAM_DRAW);
    gl::BufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices.data());
    ribbon_.Use();
    ShaderProgram::Set(ribbonViewProjection_, view.viewProjection);
    gl::BindVertexArray(ribbonArray_);
    gl::DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    ++stats.drawCalls;
}

// Without a split it returns before the wait, so ordinary frames keep overlapping with the GPU.
// With one, Finish makes the lap include the drawing itself and not just the queueing; `pass`
// picks the field that the time is added to.
void SceneRenderer::PassTimer::Lap(float FrameSplit::*pass) {
    if (!split) return;
    gl::Finish();
    const double now = FrameSplit::NowSeconds(clock);
    split->*pass += static_cast<float>((now - start) * 1000.0);
    start = now;
}

void SceneRenderer::DrawShadows(const SceneView& view, const SceneContent& content, RenderStats& stats,
                                FrameSplit* split, FrameSplit::Clock clock) {
    PassTimer timer(split, clock);
    UploadInstances(content);
    SetOpaqueState();
    if (view.shadowStrength > 0) {
        // Alternates between map 0 and map 1, so this frame's casters do not overwrite the map
        // that queued drawing of the frame before may still read. The turn then stays put, and
        // Draw finds the same map.
        shadowTurn_ = 1 - shadowTurn_;
        shadowMap().Fit(view.shadowCorners, view.lightDirection, 60.0f);
        DrawCasters(content, stats);
    }
    // Rasterising starts now, so it runs while the processor goes on with the frame.
    gl::Flush();
    timer.Lap(&FrameSplit::shadow);
}

// Called at the start of both passes, because Draw itself ends with depth testing and culling off
// and the UI sets state of its own.
void SceneRenderer::SetOpaqueState() {
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    // Clearing the depth buffer obeys this mask too, so it must be on before Draw clears.
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_BLEND);
    gl::Enable(GL_CULL_FACE);
    gl::CullFace(GL_BACK);
}

void SceneRenderer::Draw(const SceneView& view, const SceneContent& content, RenderStats& stats, FrameSplit* split,
                         FrameSplit::Clock clock) {
    PassTimer timer(split, clock);
    SetOpaqueState();
    const bool shadows = view.shadowStrength > 0;

    int width = view.width, height = view.height;
    bool scaled = view.renderScale < 0.999f;
    if (scaled) {
        // Rounds to the nearest pixel and keeps at least one: 1280 at 0.75 gives 960, and 1366
        // gives 1025 from 1024.5.
        width = std::max(1, static_cast<int>(static_cast<float>(view.width) * view.renderScale + 0.5f));
        height = std::max(1, static_cast<int>(static_cast<float>(view.height) * view.renderScale + 0.5f));
        // If the target cannot be made, the flag turns false and the view is drawn at full size
        // straight into the window.
        scaled = scaled_.Bind(width, height);
    }
    if (!scaled) {
        width = view.width;
        height = view.height;
        gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    gl::Viewport(0, 0, width, height);
    gl::ClearColor(view.background.r, view.background.g, view.background.b, 1.0f);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    (shadows ? lit_ : unshadowed_).Use();
    activeLit_ = shadows ? &litU_ : &unshadowedU_;
    const LitUniforms& u = *activeLit_;
    ShaderProgram::Set(u.viewProjection, view.viewProjection);
    ShaderProgram::Set(u.lightViewProjection, shadowMap().lightViewProjection());
    ShaderProgram::Set(u.lightDirection, math::SafeNormalize(view.lightDirection));
    ShaderProgram::Set(u.lightColor, Vector3(view.lightColor.r, view.lightColor.g, view.lightColor.b));
    ShaderProgram::Set(u.ambient, kAmbient);
    ShaderProgram::Set(u.shadowStrength, view.shadowStrength);
    // The width of one shadow texel in texture coordinates: a map of 2048 gives about 0.00049.
    ShaderProgram::Set(u.texel, 1.0f / static_cast<float>(shadowMap().size()));
    ShaderProgram::Set(u.shadowMap, 0);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindTexture(GL_TEXTURE_2D, shadowMap().texture());
    // Opaque meshes go first, so their depth can hide the blended particles and ribbons behind
    // them.
    DrawGroups(content, true, stats);
    timer.Lap(&FrameSplit::merged);
    DrawBuckets(content, true, stats);
    timer.Lap(&FrameSplit::instanced);

    gl::Enable(GL_BLEND);
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended pieces still test against the depth but do not write it, or a nearer one drawn first
    // would cut out those behind it.
    gl::DepthMask(GL_FALSE);
    DrawParticles(content, stats);
    timer.Lap(&FrameSplit::particles);
    // A ribbon's winding depends on which way it runs across the view, so culling would make some
    // vanish.
    gl::Disable(GL_CULL_FACE);
    DrawRibbons(view, content, stats);
    timer.Lap(&FrameSplit::trails);
    // Outlines are opaque again and need depth writes, no blending and culling switched back on.
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_BLEND);
    gl::Enable(GL_CULL_FACE);
    DrawOutlines(view, content, stats);
    timer.Lap(&FrameSplit::outlines);
    if (scaled) {
        scaled_.BlitToWindow(view.width, view.height);
        // The viewport was set to the smaller size, and the UI draws at the window's.
        gl::Viewport(0, 0, view.width, view.height);
        timer.Lap(&FrameSplit::upscale);
    }

    // Hand the UI a plain state: it sets what it needs from here.
    gl::Disable(GL_CULL_FACE);
    gl::Disable(GL_DEPTH_TEST);
    gl::BindTexture(GL_TEXTURE_2D, 0);
    gl::BindVertexArray(0);
    gl::UseProgram(0);
    // The world is rasterised while the UI is laid out and queued.
    gl::Flush();
}

void SceneRenderer::Finish() { gl::Finish(); }

void SceneRenderer::SetShadowMapSize(int size) {
    // Both maps change together, or successive frames would alternate between two shadow
    // resolutions.
    for (ShadowMap& map : shadowMaps_) {
        if (!map.Resize(size)) Log::Error("Render: the shadow map cannot be made at " + std::to_string(size));
    }
}

void SceneRenderer::ReadPixels(int width, int height, Image& out) {
    out.width = width;
    out.height = height;
    // Four bytes a pixel: 1280 by 720 takes 3,686,400. The cast comes first so that the product is
    // worked out in size_t.
    out.rgba.resize(static_cast<size_t>(width) * height * 4);
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL delivers the bottom row first, so the rows in `out` run upwards.
    gl::ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
}

}  // namespace engine
