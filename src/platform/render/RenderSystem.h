#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/WorldSystem.h"
#include "platform/render/FrameSplit.h"
#include "platform/render/Image.h"
#include "platform/render/InstanceBatcher.h"
#include "platform/render/QualityGovernor.h"
#include "platform/render/RenderStats.h"
#include "platform/render/RibbonBuilder.h"
#include "platform/render/WindowOptions.h"

namespace engine {

class Camera;
struct SceneContent;
struct SceneView;
class Light;
class LineRenderer;
class MergedRenderGroup;
class MeshRenderer;
class Outline;
class ParticleEffect;
class SceneRenderer;
class TrailRenderer;
class Window;
class World;

// Draws the world with OpenGL 3.3 core. Created headless (no window, no GL: camera maths,
// Screen and the components' state all work, drawing is skipped) until OpenWindow succeeds.
// Draw clears and draws the 3D world; the UI draws after it into the same
// framebuffer; EndFrame captures a requested screenshot and Present hands the frame over: it
// is shown once the next frame's shadow map is queued, before its view is drawn, so a software
// renderer draws one frame while the next simulates. Main thread only.
class RenderSystem : public WorldSystem {
public:
    explicit RenderSystem(World& world);
    ~RenderSystem() override;

    SystemRole role() const override { return SystemRole::Render; }

    // Initialises SDL video, the window and the GL context. False (and an error logged) if any
    // part fails; the system then stays headless.
    bool OpenWindow(const WindowOptions& options);
    // Whether a window can be shown: a display server on the desktop, always in a browser.
    static bool DisplayAvailable();
    // Draws into the window of another world's system (a kill-cam's world shows in the match's
    // window) with a renderer of its own; the window stays open while either uses it.
    bool ShareWindowOf(const RenderSystem& host);
    void CloseWindow();
    // True while a GL context exists: the UI may draw with GL in its Draw and GuiPass.
    bool hasContext() const;

    // The shadow-casting sun: used when no active Light component exists.
    Vector3 defaultLightDirection = glm::normalize(Vector3(0.35f, -1.0f, 0.55f));
    bool shadows = true;
    // False draws every unmerged renderer with its own draw call: for measuring only.
    bool instancing = true;
    // The governor adapts the quality to the frame's cost in a window; headless runs draw
    // nothing and stay at full quality, so they repeat exactly.
    bool adaptiveQuality = true;
    const QualityGovernor& governor() const { return governor_; }
    const QualitySettings& quality() const { return governor_.settings(); }
    // Draws at this level from now on (with adaptiveQuality off it stays there).
    void SetQualityLevel(int level);

    // How finely a drawn frame's cost is taken apart into split(). Off and Whole wait for
    // nothing, so drawing still queued lands in the next frame's swap; Passes waits after each
    // drawing pass, which takes the overlap away and costs a good deal.
    enum class Timing { Off, Whole, Passes };
    Timing timing = Timing::Off;
    FrameSplit::Clock splitClock = FrameSplit::Clock::Wall;
    const FrameSplit& split() const { return split_; }

    // While held, frames draw and present nothing, the UI's included (a match rebuilt at full
    // speed shows only a frame now and then).
    void HoldDrawing(bool held);
    bool drawingHeld() const { return held_; }

    // The frame being drawn is read back at its EndFrame and written as a PNG.
    void Screenshot(std::string path);
    // The frame being drawn is read back at its EndFrame into lastCapture().
    void CaptureNextFrame() { captureRequested_ = true; }
    const Image& lastCapture() const { return capture_; }

    // The CPU half of drawing: sorts renderers into merged groups and instance buckets,
    // rebuilds changed merged meshes and gathers what `camera` sees (everything if null).
    // Draw runs it; tests call it without GL.
    void PrepareFrame(const Camera* camera);
    const InstanceBatcher& batcher() const { return batcher_; }
    const std::vector<MergedRenderGroup*>& groups() const { return groups_; }
    const std::vector<MergedRenderGroup*>& visibleGroups() const { return visibleGroups_; }
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<ParticleEffect*>& particleEffects() const { return particles_; }
    const RenderStats& stats() const { return stats_; }

    void BeginFrame() override;
    void UpdateComponents(float dt) override;
    void Draw() override;
    void EndFrame() override;
    void Present() override;
    void SceneLoaded(Scene& scene) override;
    void Shutdown() override;

    // Bookkeeping for the render components (from their OnAttach / OnDetach; trails only while
    // active).
    void Register(Camera& c) { cameras_.push_back(&c); }
    void Unregister(Camera& c) { std::erase(cameras_, &c); }
    void Register(MeshRenderer& r);
    void Unregister(MeshRenderer& r);
    void RendererChanged(MeshRenderer& r);
    void Register(MergedRenderGroup& g);
    void Unregister(MergedRenderGroup& g);
    void GroupSwitched() { reclassifyAll_ = true; }
    void Register(TrailRenderer& t) { trails_.push_back(&t); }
    void Unregister(TrailRenderer& t) { std::erase(trails_, &t); }
    // Counts the trails that exist, registered or not: every one may be on at once (a death
    // flies a car's details), so the list has room for them all before they switch on.
    void TrailMade() {
        if (++trailsMade_ > trails_.capacity()) trails_.reserve(2 * trailsMade_);
    }
    void TrailGone() { --trailsMade_; }
    void Register(LineRenderer& l) { lines_.push_back(&l); }
    void Unregister(LineRenderer& l) { std::erase(lines_, &l); }
    void Register(ParticleEffect& p) { particles_.push_back(&p); }
    void Unregister(ParticleEffect& p) { std::erase(particles_, &p); }
    void Register(Outline& o) { outlines_.push_back(&o); }
    void Unregister(Outline& o) { std::erase(outlines_, &o); }
    void Register(Light& l) { lights_.push_back(&l); }
    void Unregister(Light& l) { std::erase(lights_, &l); }

private:
    void Classify(MeshRenderer& r);
    void ClassifyAll();
    void Place(MeshRenderer& r, MergedRenderGroup* group);
    const Light* ActiveLight() const;
    void WatchFrameCost();
    void DrawOtherLevels(const SceneView& view, const SceneContent& content);
    void ApplyQuality();

    World& world_;
    std::shared_ptr<Window> window_;
    std::unique_ptr<SceneRenderer> renderer_;
    std::vector<Camera*> cameras_;
    std::vector<MeshRenderer*> renderers_;
    std::vector<MergedRenderGroup*> groups_;
    std::vector<MergedRenderGroup*> visibleGroups_;
    std::vector<TrailRenderer*> trails_;
    size_t trailsMade_ = 0;
    std::vector<LineRenderer*> lines_;
    std::vector<ParticleEffect*> particles_;
    std::vector<Outline*> outlines_;
    std::vector<Light*> lights_;
    InstanceBatcher batcher_;
    bool reclassifyAll_ = false;
    RenderStats stats_;
    std::vector<InstanceData> particleInstances_;
    std::vector<RibbonPoint> ribbonPoints_;
    RibbonBuilder ribbons_;
    bool captureRequested_ = false;
    bool held_ = false;
    // The first frame of a scene also draws it the ways other quality levels would, so the
    // software renderer compiles their programs while the scene loads, not when the governor
    // steps.
    bool drawOtherLevels_ = false;
    std::string screenshotPath_;
    Image capture_;
    QualityGovernor governor_;
    // Seconds on the steady clock: when this frame began, and when the last one was done.
    double frameBegan_ = -1;
    double lastDone_ = -1;
    // On the split's clock: when this frame began, and when its world drawing ended.
    double splitBegan_ = -1;
    double drawEnded_ = -1;
    FrameSplit split_;
    int loggedSeconds_ = 0;
};

}  // namespace engine
