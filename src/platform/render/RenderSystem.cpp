/*
 * Turns the registered render components into a drawn frame, and keeps the lists that make it
 * possible. A mesh renderer sits either in a merged group or in the instance batcher; PrepareFrame
 * settles that placement, rebuilds changed groups and culls, and Draw hands the result to the
 * SceneRenderer. BeginFrame, Draw, EndFrame and Present must run in that order, because the timing
 * marks splitBegan_ and drawEnded_ and the sums in split_ pass from one to the next. Without a
 * renderer_ the drawing steps return early, while registration and PrepareFrame go on working.
 */
#include "platform/render/RenderSystem.h"

#include <cstdio>
#include <cstdlib>

#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MergedRenderGroup.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/PngWriter.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SpriteBatch.h"
#include "platform/render/Screen.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/Window.h"

namespace engine {
namespace {
// Shadows are drawn this far in front of the camera: the arena seen from the chase camera.
constexpr float kShadowDistance = 45.0f;

float MsSince(double& mark, FrameSplit::Clock clock) {
    const double now = FrameSplit::NowSeconds(clock);
    const auto ms = static_cast<float>((now - mark) * 1000.0);
    mark = now;
    return ms;
}

// Keeps about `share` of n things: every k-th.
size_t StrideFor(float share) { return share >= 1 ? 1 : static_cast<size_t>(1.0f / std::max(share, 0.05f) + 0.5f); }
}  // namespace

// The handler captures nothing of this system, so the subscription holds no pointer that could
// outlive it.
RenderSystem::RenderSystem(World& world) : world_(world) {
    // A car reset to its start pose must not draw trails across the arena.
    world.teleported.Subscribe([](Entity& car) {
        std::vector<TrailRenderer*> trails;
        car.GetAllInChildren(trails, true);
        for (TrailRenderer* t : trails) t->Clear();
    });
}

// Defined here, where SceneRenderer is a complete type: unique_ptr cannot destroy it from the
// header's forward declaration.
RenderSystem::~RenderSystem() { CloseWindow(); }

bool RenderSystem::DisplayAvailable() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x && *x) || (wayland && *wayland);
#endif
}

// The window opens first because the renderer's Init needs its GL context. Either failure falls
// through to the shared tail, which logs the reason and drops whatever was made, so the system
// ends up headless and not half open.
bool RenderSystem::OpenWindow(const WindowOptions& options) {
    CloseWindow();
    window_ = std::make_shared<Window>();
    std::string error;
    if (window_->Open(options, error)) {
        renderer_ = std::make_unique<SceneRenderer>();
        if (renderer_->Init(error)) {
            int w = 0, h = 0;
            window_->DrawableSize(w, h);
            Screen::SetSize(w, h);
            return true;
        }
    }
    Log::Error("Render: cannot open the window: " + error);
    CloseWindow();
    return false;
}

// Makes no context of its own: the new renderer creates its GL objects in the one already current.
// window_ is set only after Init succeeds, so a failure leaves both pointers null. Passing the
// system itself returns false, since CloseWindow has just emptied it.
bool RenderSystem::ShareWindowOf(const RenderSystem& host) {
    CloseWindow();
    if (!host.window_ || !host.renderer_) return false;
    std::string error;
    renderer_ = std::make_unique<SceneRenderer>();
    if (!renderer_->Init(error)) {
        Log::Error("Render: cannot draw into the shared window: " + error);
        renderer_.reset();
        return false;
    }
    window_ = host.window_;
    return true;
}

void RenderSystem::CloseWindow() {
    // GL objects go while their context still exists.
    renderer_.reset();
    window_.reset();
}

bool RenderSystem::hasContext() const { return renderer_ != nullptr; }

void RenderSystem::Screenshot(std::string path) {
    screenshotPath_ = std::move(path);
    captureRequested_ = true;
}

void RenderSystem::Register(MeshRenderer& r) {
    r.registryIndex_ = static_cast<int>(renderers_.size());
    renderers_.push_back(&r);
    // Forces Classify to place the renderer even if its parent is the one seen before it was last
    // unregistered.
    r.classified_ = false;
    Classify(r);
}

// Constant time: a dying car's details leave by the hundred.
void RenderSystem::Unregister(MeshRenderer& r) {
    if (r.group_) r.group_->RemoveMember(r);
    batcher_.Remove(r);
    const int index = r.registryIndex_;
    // A renderer that is not in the list stops here, such as one unregistered twice, whose index
    // is then -1. Going on would remove somebody else's entry.
    if (index < 0 || index >= static_cast<int>(renderers_.size()) || renderers_[index] != &r) return;
    // The last renderer fills the gap and learns its new index: taking b out of [a, b, c] leaves
    // [a, c] with c at 1. The list's order is therefore not kept. When r is itself the last, it is
    // written over itself, which is why its index becomes -1 only after the pop.
    renderers_[index] = renderers_.back();
    renderers_[index]->registryIndex_ = index;
    renderers_.pop_back();
    r.registryIndex_ = -1;
}

// A merged renderer dirties its own group alone; one outside a group dirties the batcher as a
// whole.
void RenderSystem::RendererChanged(MeshRenderer& r) {
    if (r.group_) {
        r.group_->MarkDirty();
    } else {
        batcher_.MarkDirty();
    }
}

void RenderSystem::Register(MergedRenderGroup& g) {
    groups_.push_back(&g);
    // Renderers already under this group's entity cached their placement by parent pointer, and
    // that pointer has not changed. Without the flag they would stay in the batcher.
    reclassifyAll_ = true;
}

// Moves the members to the batcher first, so no renderer keeps a pointer to a group that is going
// away. The loop relies on Place taking the last member off the list each time round.
void RenderSystem::Unregister(MergedRenderGroup& g) {
    while (!g.members_.empty()) Place(*g.members_.back().renderer, nullptr);
    std::erase(groups_, &g);
    reclassifyAll_ = true;
}

// Keeps the rule that a renderer is in one group or in the batcher, not in both.
void RenderSystem::Place(MeshRenderer& r, MergedRenderGroup* group) {
    const bool inBatcher = r.batchIndex_ >= 0;
    // With no group wanted and none held, the batcher index tells a renderer already placed from a
    // new one that still has to be added.
    if (group == r.group_ && (group || inBatcher)) return;
    if (r.group_) r.group_->RemoveMember(r);
    if (inBatcher) batcher_.Remove(r);
    if (group) {
        group->AddMember(r);
    } else {
        batcher_.Add(r);
    }
}

// Looks at the direct parent only, so a group further up the hierarchy does not take the renderer
// in. The parent pointer serves as the cache key; a change that leaves it the same needs
// classified_ cleared to be noticed.
void RenderSystem::Classify(MeshRenderer& r) {
    const Transform* parent = r.transform().parent();
    if (r.classified_ && parent == r.observedParent_) return;
    r.classified_ = true;
    r.observedParent_ = parent;
    MergedRenderGroup* group = parent ? parent->entity().Get<MergedRenderGroup>() : nullptr;
    // A disabled group counts as none, and its renderers are then drawn through the batcher.
    Place(r, group && group->enabled() ? group : nullptr);
}

// Runs for each frame prepared, and costs one pointer comparison per renderer unless something
// asked for a full pass or a parent changed.
void RenderSystem::ClassifyAll() {
    if (reclassifyAll_) {
        for (MeshRenderer* r : renderers_) r->classified_ = false;
        reclassifyAll_ = false;
    }
    for (MeshRenderer* r : renderers_) Classify(*r);
}

void RenderSystem::PrepareFrame(const Camera* camera) {
    // Comes before the groups are refreshed, because it can still change their members.
    ClassifyAll();
    Frustum frustum;
    if (camera) frustum = Frustum(camera->viewProjection());
    const Frustum* cull = camera ? &frustum : nullptr;
    // Reset here as well as in Draw, because this function can also be called on its own.
    stats_.mergedRebuilds = 0;
    visibleGroups_.clear();
    for (MergedRenderGroup* g : groups_) {
        if (!g->isActiveAndEnabled()) continue;
        // Must precede the two checks below, which read the mesh and bounds it may rebuild. A
        // group out of view is therefore refreshed too.
        if (g->Refresh()) ++stats_.mergedRebuilds;
        if (g->mesh().indices().empty()) continue;
        if (cull && !cull->Intersects(g->bounds())) continue;
        visibleGroups_.push_back(g);
    }
    batcher_.Gather(cull);
}

// The first active light in registration order wins; further ones add nothing to the picture.
const Light* RenderSystem::ActiveLight() const {
    for (const Light* l : lights_) {
        if (l->isActiveAndEnabled()) return l;
    }
    return nullptr;
}

void RenderSystem::UpdateComponents(float dt) {
    const double now = world_.time().time;
    // Trails are stamped with the world's time, not dt, and need no active check because they are
    // registered only while active.
    for (TrailRenderer* t : trails_) t->Record(now);
    for (ParticleEffect* p : particles_) {
        if (p->isActiveAndEnabled()) p->Simulate(dt);
    }
}

void RenderSystem::HoldDrawing(bool held) {
    held_ = held;
    SpriteBatch::HoldDrawing(world_, held);
}

void RenderSystem::Draw() {
    // Cleared before the early return, so a headless or held frame reports zeros and not the
    // figures of an older one.
    stats_ = {};
    if (!renderer_ || held_) return;
    int width = 0, height = 0;
    window_->DrawableSize(width, height);
    // A drawable without area leaves Screen at its last usable size.
    if (width > 0 && height > 0) Screen::SetSize(width, height);
    // Starts from BeginFrame's reading, so the first span covers all that ran between there and
    // here.
    double mark = splitBegan_;
    split_.simulation = MsSince(mark, splitClock);
    const Camera* camera = Camera::main();
    PrepareFrame(camera);

    SceneView view;
    view.width = Screen::width();
    view.height = Screen::height();
    const Light* light = ActiveLight();
    view.lightDirection = light ? light->transform().forward() : defaultLightDirection;
    const float intensity = light ? light->intensity : 1.0f;
    const Color lightColor = light ? light->color : Color{1.0f, 0.96f, 0.9f, 1.0f};
    // The intensity is folded into the colour, so components may exceed 1: red 0.8 at intensity
    // 1.5 becomes 1.2.
    view.lightColor = {lightColor.r * intensity, lightColor.g * intensity, lightColor.b * intensity, 1};
    const QualitySettings& q = quality();
    view.renderScale = q.renderScale;
    // Zero is how the renderer is told to skip shadows, in both of its passes. The system's own
    // switch and the quality level must both allow them.
    view.shadowStrength = shadows && q.shadows ? (light ? light->shadowStrength : 0.75f) : 0.0f;
    if (camera) {
        view.viewProjection = camera->viewProjection();
        view.background = camera->backgroundColor;
        const float nearPlane = std::max(camera->nearClip, 1e-3f);
        // Bringing the far plane in spends the shadow map's texels on the nearer part of the view:
        // a far clip of 300 becomes 45.
        const float farPlane = std::min(camera->farClip, kShadowDistance);
        int i = 0;
        // Fills eight corners: 0 to 3 on the near plane, 4 to 7 on the far one.
        for (float z : {nearPlane, farPlane}) {
            for (Vector2 corner : {Vector2(0, 0), Vector2(1, 0), Vector2(0, 1), Vector2(1, 1)}) {
                view.shadowCorners[i++] = camera->ScreenToWorldPoint(
                    Vector3(corner.x * static_cast<float>(view.width), corner.y * static_cast<float>(view.height), z));
            }
        }
    } else {
        view.background = {0, 0, 0, 1};
        // The shadow corners were not filled without a camera, so no shadow map may be fitted to
        // them.
        view.shadowStrength = 0;
    }

    particleInstances_.clear();
    // An effects share of 0.5 gives a stride of 2, and 0.3 gives 3 (3.33 + 0.5, cut off). Shares
    // below 0.05 count as 0.05, which gives 20.
    const size_t stride = StrideFor(q.effects);
    for (const ParticleEffect* effect : particles_) {
        if (!effect->isActiveAndEnabled()) continue;
        const auto& particles = effect->particles();
        // Starts at 0, so an effect with any particles keeps at least one however large the stride
        // is.
        for (size_t i = 0; i < particles.size(); i += stride) {
            const ParticleEffect::Particle& p = particles[i];
            const float size = effect->SizeAt(p);
            particleInstances_.push_back(
                {glm::scale(glm::translate(Matrix4(1), p.position), Vector3(size)), effect->ColorAt(p)});
        }
    }
    ribbons_.Begin(camera ? camera->transform().position() : Vector3(0));
    const double now = world_.time().time;
    // Here the stride leaves out whole trails, since dropping points would change their shape. The
    // lines below are not thinned.
    for (size_t i = 0; i < trails_.size(); i += stride) {
        const TrailRenderer* t = trails_[i];
        ribbonPoints_.clear();
        t->AppendPoints(now, ribbonPoints_);
        ribbons_.AddStrip(ribbonPoints_);
    }
    for (const LineRenderer* l : lines_) {
        if (!l->isActiveAndEnabled()) continue;
        ribbonPoints_.clear();
        l->AppendPoints(ribbonPoints_);
        ribbons_.AddStrip(ribbonPoints_);
    }

    // Holds pointers into this system's lists, so those must stay unchanged until both renderer
    // calls are done.
    const SceneContent content{&visibleGroups_, &batcher_, &outlines_, &particleInstances_, &ribbons_.vertices(), instancing};
    const int rebuilds = stats_.mergedRebuilds;
    split_.prepare = MsSince(mark, splitClock);
    FrameSplit* passes = timing == Timing::Passes ? &split_ : nullptr;
    renderer_->DrawShadows(view, content, stats_, passes, splitClock);
    // The frame before is shown only now: its drawing went on while this one simulated, and
    // the shadow map's since it was handed over.
    if (timing != Timing::Passes) split_.drawing = MsSince(mark, splitClock);
    window_->ShowQueued();
    split_.swap = MsSince(mark, splitClock);
    // Waits until the frame before has been shown. Without a camera the flag stays set, so this
    // happens in the first frame that has one.
    if (drawOtherLevels_ && camera) DrawOtherLevels(view, content);
    renderer_->Draw(view, content, stats_, passes, splitClock);
    // Timed pass by pass, the passes hold their own share.
    const float drawn = MsSince(mark, splitClock);
    if (timing != Timing::Passes) split_.drawing += drawn;
    drawEnded_ = mark;
    stats_.mergedRebuilds = rebuilds;
    stats_.mergedGroupsDrawn = static_cast<int>(visibleGroups_.size());
    stats_.instances = static_cast<int>(batcher_.instances().size());
}

void RenderSystem::EndFrame() {
    if (!renderer_) {
        // The request is dropped, not kept, so it cannot fire later if a window is opened.
        if (captureRequested_) Log::Warning("Render: no screenshot in a headless run");
        captureRequested_ = false;
        screenshotPath_.clear();
        return;
    }
    // Returns before the capture, so a request made while held waits for the next frame that is
    // drawn.
    if (held_) return;
    double mark = drawEnded_;
    // The UI's own drawing is waited for only when the passes are timed one by one.
    if (timing == Timing::Passes) SceneRenderer::Finish();
    split_.ui = MsSince(mark, splitClock);
    if (captureRequested_) {
        // Read before Present hands the frame over, and after the UI, which is therefore in the
        // picture.
        renderer_->ReadPixels(Screen::width(), Screen::height(), capture_);
        // The path is empty when only CaptureNextFrame asked; the pixels then stay in capture_ and
        // no file is written.
        if (!screenshotPath_.empty()) {
            if (PngWriter::Write(screenshotPath_, capture_)) {
                Log::Info("Render: screenshot written to " + screenshotPath_);
            } else {
                Log::Error("Render: cannot write the screenshot " + screenshotPath_);
            }
        }
        captureRequested_ = false;
        screenshotPath_.clear();
    }
    // Adds to what Draw stored, and includes the read-back and the PNG when there was a capture.
    split_.drawing += MsSince(mark, splitClock);
    WatchFrameCost();
}

void RenderSystem::Present() {
    if (!renderer_ || held_) return;
    double mark = FrameSplit::NowSeconds(splitClock);
    window_->Present();
    split_.swap += MsSince(mark, splitClock);
}

void RenderSystem::BeginFrame() {
    if (!renderer_) return;
    frameBegan_ = FrameSplit::NowSeconds();
    splitBegan_ = FrameSplit::NowSeconds(splitClock);
    // Must be cleared each frame, because EndFrame and Present add to its fields.
    split_ = {};
}

// The cost is the frame's own work from its start to its hand-over, and the wait in it for the
// frame before to be drawn and shown: the loop's pacing does not count. While the drawing keeps
// up, that wait is short; when it does not, the wait is what the drawing costs beyond the rest.
void RenderSystem::WatchFrameCost() {
    const double now = FrameSplit::NowSeconds();
    // Both times start at -1, so the first finished frame only sets lastDone_ and has no interval
    // to report.
    if (adaptiveQuality && frameBegan_ >= 0 && lastDone_ >= 0) {
        const float costMs = static_cast<float>((now - frameBegan_) * 1000.0);
        // Takes the cost in milliseconds and the interval in seconds: a frame begun at 10.000 and
        // done at 10.006, after one done at 9.990, passes 6 ms and 0.016 s. True means the level
        // has moved.
        if (governor_.AddFrame(costMs, static_cast<float>(now - lastDone_))) {
            char line[200];
            const std::string_view step = QualityGovernor::StepName(governor_.level());
            std::snprintf(line, sizeof line, "Quality: level %d, %.*s (%.1f ms a frame over the last second%s)",
                          governor_.level(), static_cast<int>(step.size()), step.data(), governor_.meanMs(),
                          governor_.lastStepUndone() ? "; the step below cost more than it saved" : "");
            Log::Info(line);
            ApplyQuality();
        }
        // Logs once each time the governor's count of seconds moves, not once a frame.
        if (governor_.seconds() != loggedSeconds_) {
            loggedSeconds_ = governor_.seconds();
            char line[96];
            std::snprintf(line, sizeof line, "Frame: %.1f fps, %.2f ms, quality level %d", governor_.fps(),
                          governor_.meanMs(), governor_.level());
            Log::Debug(line);
        }
    }
    lastDone_ = now;
}

void RenderSystem::SetQualityLevel(int level) {
    governor_.Force(level);
    ApplyQuality();
}

// Only the shadow map's size has to be pushed to the renderer; Draw reads the scale, shadow switch
// and effects share from quality() every frame.
void RenderSystem::ApplyQuality() {
    if (renderer_) renderer_->SetShadowMapSize(quality().shadowMapSize);
}

void RenderSystem::SceneLoaded(Scene&) { drawOtherLevels_ = true; }

// Each way of drawing the view that some level has and this one has not (the view shadowed or
// not, drawn offscreen and stretched or not), drawn into the back buffer the frame then clears.
void RenderSystem::DrawOtherLevels(const SceneView& view, const SceneContent& content) {
    drawOtherLevels_ = false;
    // Bit 0 stands for shadowed and bit 1 for scaled, so shadows at scale 0.75 give 3. The 0.999
    // limit must match the one in SceneRenderer::Draw, or two ways that differ there would look
    // the same here.
    auto wayOf = [](bool shadowed, float scale) { return (shadowed ? 1 : 0) | (scale < 0.999f ? 2 : 0); };
    const int current = wayOf(view.shadowStrength > 0, view.renderScale);
    bool drawn[4] = {};
    // The frame's own way is drawn right afterwards, so it needs no extra pass.
    drawn[current] = true;
    // Keeps these extra draws out of the frame's figures.
    RenderStats ignored;
    for (int level = 0; level < QualityGovernor::kLevels; ++level) {
        const QualitySettings q = QualityGovernor::SettingsAt(level);
        const int way = wayOf(q.shadows, q.renderScale);
        if (drawn[way]) continue;
        drawn[way] = true;
        SceneView other = view;
        other.renderScale = q.renderScale;
        // The shadow map holds this frame's casters only when this level draws shadows; any
        // picture will do, the program is what counts.
        other.shadowStrength = q.shadows ? 0.5f : 0.0f;
        renderer_->Draw(other, content, ignored);
    }
}

void RenderSystem::Shutdown() { CloseWindow(); }

}  // namespace engine
