#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/FrameStandIn.h"
#include "platform/core/Random.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/WorldSystem.h"

namespace engine {

class Script;
class Collider;
class GuiEvent;

// One entry of the build list: a scene's name and the function that fills it.
struct SceneDefinition {
    std::string name;
    std::function<void(Scene&)> build;
};

// A background scene load. The scene is built when activation is allowed, at the end of the
// frame; until then progress stays at 0.9, as loads held back do.
class SceneLoadOperation {
public:
    bool allowSceneActivation = true;
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : 0.9f; }
    int buildIndex() const { return buildIndex_; }

private:
    friend class World;
    int buildIndex_ = -1;
    bool done_ = false;
};

struct WorldOptions {
    uint32_t seed = 0;
    float fixedDeltaTime = 0.02f;
    float maxDeltaTime = 1.0f / 3.0f;
};

// The running game: the active scene, clocks, random numbers, routines and the engine's
// systems. Static accessors (Time, Random, Prefs, ...) read the current world: the one most
// recently constructed or made current. Single-threaded.
class World {
public:
    explicit World(WorldOptions options = {});
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    static World* Current();
    void MakeCurrent();

    // One frame, in the engine's fixed order (see World.cpp), or the stand-in's frame.
    void RunFrame(float frameTime);
    // While set, RunFrame runs the stand-in's frame instead and this world stands still (its
    // clock, scripts, systems and input). Not owned; cleared when the stand-in is done.
    void SetStandIn(FrameStandIn* standIn) { standIn_ = standIn; }
    FrameStandIn* standIn() const { return standIn_; }
    // Draws the world as it stands and shows it, advancing nothing (a replay held on a frame).
    void Redraw();

    // What of the clocks carries from one scene into the next, to start a world where
    // another one stood (a journal's replay).
    struct Clock {
        double time = 0;
        double fixedTime = 0;
        double realTime = 0;
        int64_t frameCount = 0;
        double physicsAccumulator = 0;
    };
    Clock clock() const;
    void RestoreClock(const Clock& clock);

    Scene& scene() { return *scene_; }
    TimeState& time() { return time_; }
    RandomGenerator& random() { return random_; }
    RoutineScheduler& routines() { return routines_; }

    // The order of the systems within every hook of the frame, and of their scene, pause and
    // shutdown calls. A system whose role is missing here, or taken by another system, stops
    // the game when it is registered.
    static constexpr SystemRole kSystemOrder[] = {
        SystemRole::Input,
        SystemRole::Physics,
        // Trails record where things are before agents and animators move them.
        SystemRole::Render,
        SystemRole::MatchRecorder,
        SystemRole::Navigation,
        SystemRole::Animation,
        // Routes this frame's pointer after the input system has read it, and draws over the world.
        SystemRole::Ui,
        // The on-screen controls' updates read the pointer as the UI routed it.
        SystemRole::VirtualInput,
        SystemRole::Audio,
        // Commits the frame's saved keys once everything else has written them.
        SystemRole::Services,
        // The journal's digest is taken, and a replay's checked, once the frame is complete.
        SystemRole::Journal,
        SystemRole::Replay,
        SystemRole::KillCam,
        SystemRole::TestProbe,
    };

    // The system of type T, created on first use.
    template <class T>
    T& System();
    // The system of type T if it exists.
    template <class T>
    T* FindSystem() const;
    // Installs a system made elsewhere (e.g. with constructor arguments). Replaces none.
    template <class T>
    T& InstallSystem(std::unique_ptr<T> system);

    // Pause: the game clock, physics steps, routines, engine components and the scripts' frame,
    // late and GUI hooks stop (a paused screen shows no indicators over its menu); input, the
    // UI, drawing, destroys and scene loads go on, and scripts that run while paused keep
    // their hooks. A change takes effect at the
    // start of the next frame, so no frame is half paused; asking twice is asking once. A
    // scene load ends a pause.
    void SetPaused(bool paused) { wantPaused_ = paused; }
    bool paused() const { return paused_; }
    // The state the next frame runs in.
    bool pauseRequested() const { return wantPaused_; }

    // Scenes.
    void SetBuildList(std::vector<SceneDefinition> scenes);
    int sceneCountInBuildSettings() const { return static_cast<int>(buildList_.size()); }
    const std::string& SceneNameAt(int index) const;
    int SceneIndexOf(std::string_view name) const;
    // Replaces the active scene at the end of the frame. Unknown names and indices are logged
    // and ignored.
    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);
    // Builds and activates a scene at once (start-up and tests only, never inside a frame).
    void LoadSceneNow(int buildIndex);
    SceneLoadOperation* LoadSceneAsync(int buildIndex);
    // Counts scene loads; lets a runner tell that the arena was reloaded.
    int sceneLoadCount() const { return sceneLoadCount_; }

    void Destroy(Entity* entity, float delay);
    void Destroy(Component* component, float delay);

    // Storage of the WorldLocal values: each declared WorldLocal takes an index once, and every
    // world keeps its own value in that slot (empty until first used).
    static size_t NextLocalIndex();
    std::shared_ptr<void>& LocalSlot(size_t index) {
        if (index >= locals_.size()) locals_.resize(index + 1);
        return locals_[index];
    }

    int targetFrameRate = -1;
    bool multiTouchEnabled = true;
    bool quitRequested = false;
    // Raised with an entity put back somewhere without travelling there (a car reset to its
    // start pose): whatever draws the path behind it (trails) drops the old one.
    Event<Entity&> teleported;

    // Hook dispatch for systems: run a script hook on every running script of an entity.
    void DeliverTriggerContact(Entity& entity, Collider& other);
    void RunGuiPass(GuiEvent& event);

    // Bookkeeping called by Script and Entity.
    void RegisterScript(Script* script);
    void UnregisterScript(Script* script);
    void QueueStart(Script* script);

private:
    template <class T>
    static const void* TypeKey() {
        static const char key = 0;
        return &key;
    }
    static int PlaceOf(SystemRole role);
    WorldSystem* FindSystemByKey(const void* key) const;
    WorldSystem& AddSystem(const void* key, std::unique_ptr<WorldSystem> system);
    template <class Fn>
    void ForEachSystem(Fn&& fn);

    void ApplyPause();
    void AdvanceTime(float frameTime);
    void RunPendingStarts();
    void RunPhysicsSteps();
    void RunScriptPass(uint32_t hook);
    void FlushDestroys();
    void ApplySceneLoad();
    void SwitchScene(int buildIndex);
    void CompactScriptLists();

    struct SystemEntry {
        const void* key;
        std::unique_ptr<WorldSystem> system;
    };
    struct DelayedDestroy {
        double time;
        Handle target;
    };

    // First member, so the values outlive everything else of the world (systems unpublish
    // themselves from them as they go).
    std::vector<std::shared_ptr<void>> locals_;
    TimeState time_;
    RandomGenerator random_;
    RoutineScheduler routines_;
    std::vector<SystemEntry> systems_;
    std::vector<WorldSystem*> orderedSystems_;
    std::unique_ptr<Scene> scene_;
    std::vector<SceneDefinition> buildList_;
    int pendingScene_ = -1;
    std::vector<std::unique_ptr<SceneLoadOperation>> asyncLoads_;
    int sceneLoadCount_ = 0;
    double physicsAccumulator_ = 0;
    bool paused_ = false;
    bool wantPaused_ = false;

    // One list per per-frame hook, holding only the scripts that override it: most scripts
    // (a car's 700 details) override none, and a pass must not walk them.
    static constexpr int kPassCount = 4;
    static int PassOf(uint32_t hook);
    std::vector<Script*> passes_[kPassCount];
    std::vector<Script*> pendingStarts_;
    static constexpr size_t kDestroyRoom = 1024;
    std::vector<Handle> destroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;
    bool scriptsDirty_ = false;
    World* previousCurrent_ = nullptr;
    FrameStandIn* standIn_ = nullptr;
};

template <class T>
T& World::System() {
    if (WorldSystem* s = FindSystemByKey(TypeKey<T>())) return static_cast<T&>(*s);
    return static_cast<T&>(AddSystem(TypeKey<T>(), std::make_unique<T>(*this)));
}

template <class T>
T* World::FindSystem() const {
    return static_cast<T*>(FindSystemByKey(TypeKey<T>()));
}

template <class T>
T& World::InstallSystem(std::unique_ptr<T> system) {
    if (WorldSystem* s = FindSystemByKey(TypeKey<T>())) return static_cast<T&>(*s);
    return static_cast<T&>(AddSystem(TypeKey<T>(), std::move(system)));
}

}  // namespace engine
