#pragma once

namespace engine {

class Scene;

// What a system does in the frame. World::kSystemOrder places each role, and with it the
// system, within every hook; a world holds at most one system per role.
enum class SystemRole {
    Input,
    Physics,
    Render,
    MatchRecorder,
    Navigation,
    Animation,
    Ui,
    VirtualInput,
    Audio,
    Services,
    // The match journal and its playback: they read the finished frame.
    Journal,
    Replay,
    // The kill-cam follows the journal, in the match's world and in its own.
    KillCam,
    // A test's own checks, after everything else.
    TestProbe,
};

// An engine module that takes part in the frame (physics, navigation, rendering, input, UI,
// the store). The world calls these in the order of RunFrame and, within each hook, in the
// order of World::kSystemOrder; each system is created on first use through
// World::System<T>() and lives as long as the world.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual SystemRole role() const = 0;

    // First in the frame, once the clock has advanced.
    virtual void BeginFrame() {}
    virtual void BeforePhysicsStep(float /*dt*/) {}
    virtual void PhysicsStep(float /*dt*/) {}
    // Trigger contacts are delivered here, after the simulation, when scripts may change
    // the world freely.
    virtual void AfterPhysicsStep(float /*dt*/) {}
    virtual void ReadInput(float /*dt*/) {}
    // Engine components that update once a frame after the scripts (agents, animators, effects).
    virtual void UpdateComponents(float /*dt*/) {}
    virtual void Draw() {}
    virtual void GuiPass() {}
    // Last in the frame, after deferred destroys.
    virtual void EndFrame() {}
    // The frame drawn is shown, after every EndFrame (and after World::Redraw).
    virtual void Present() {}
    // The world was paused or resumed (at the start of the frame it takes effect in). While
    // paused the physics steps and UpdateComponents are not called.
    virtual void PauseChanged(bool /*paused*/) {}
    // The new scene is about to be built (the old one is gone): the last moment to read or
    // set the clocks and random state the build will see.
    virtual void SceneBuilding(Scene&) {}
    virtual void SceneLoaded(Scene&) {}
    virtual void SceneUnloading(Scene&) {}
    // Called once when the world shuts down, before any system is destroyed.
    virtual void Shutdown() {}
};

}  // namespace engine
