#include "platform/core/World.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <typeinfo>

#include "platform/core/Log.h"
#include "platform/core/Script.h"

namespace engine {
namespace {
World* g_current = nullptr;
}  // namespace

World::World(WorldOptions options) : random_(options.seed), previousCurrent_(g_current) {
    time_.fixedDeltaTime = options.fixedDeltaTime;
    time_.maxDeltaTime = options.maxDeltaTime;
    g_current = this;
    scene_ = std::make_unique<Scene>(*this, "", -1);
    // A match queues a few dozen destroys at once at most (a death's numbers and coins); room
    // made now keeps the frame from growing the lists.
    destroyQueue_.reserve(kDestroyRoom);
    delayedDestroys_.reserve(kDestroyRoom);
}

World::~World() {
    World* outer = g_current;
    g_current = this;
    for (WorldSystem* s : orderedSystems_) s->Shutdown();
    for (WorldSystem* s : orderedSystems_) s->SceneUnloading(*scene_);
    scene_.reset();
    routines_.StopAll();
    orderedSystems_.clear();
    // Systems go in reverse order of creation: later ones may use earlier ones.
    while (!systems_.empty()) systems_.pop_back();
    g_current = outer == this ? previousCurrent_ : outer;
}

World* World::Current() { return g_current; }

size_t World::NextLocalIndex() {
    static size_t next = 0;
    return next++;
}

void World::MakeCurrent() { g_current = this; }

WorldSystem* World::FindSystemByKey(const void* key) const {
    for (const SystemEntry& e : systems_) {
        if (e.key == key) return e.system.get();
    }
    return nullptr;
}

int World::PlaceOf(SystemRole role) {
    const auto* at = std::find(std::begin(kSystemOrder), std::end(kSystemOrder), role);
    return at == std::end(kSystemOrder) ? -1 : static_cast<int>(at - std::begin(kSystemOrder));
}

WorldSystem& World::AddSystem(const void* key, std::unique_ptr<WorldSystem> system) {
    WorldSystem* s = system.get();
    const int place = PlaceOf(s->role());
    const bool taken = std::any_of(orderedSystems_.begin(), orderedSystems_.end(),
                                   [&](const WorldSystem* o) { return o->role() == s->role(); });
    if (place < 0 || taken) {
        // A guessed place would run the frame in an order nobody chose.
        Log::Error(std::string("World: the role of system ") + typeid(*s).name() +
                   (taken ? " is taken by another system" : " has no place in World::kSystemOrder"));
        std::abort();
    }
    systems_.push_back({key, std::move(system)});
    const auto after = std::find_if(orderedSystems_.begin(), orderedSystems_.end(),
                                    [&](const WorldSystem* o) { return PlaceOf(o->role()) > place; });
    orderedSystems_.insert(after, s);
    return *s;
}

template <class Fn>
void World::ForEachSystem(Fn&& fn) {
    // A hook may create another system; index so the new one is seen next time.
    for (size_t i = 0, n = orderedSystems_.size(); i < n && i < orderedSystems_.size(); ++i) fn(*orderedSystems_[i]);
}

// The frame. Each step's place is part of the contract the game's scripts are written against.
void World::RunFrame(float frameTime) {
    MakeCurrent();
    if (standIn_) {
        if (!standIn_->StandInFrame(frameTime)) standIn_ = nullptr;
        // Whatever reads the statics between frames reads this world again.
        MakeCurrent();
        return;
    }
    // 1. Time first, so every hook of this frame reads the same clock; a pause asked for
    //    during the last frame holds from this one.
    ApplyPause();
    AdvanceTime(frameTime);
    routines_.SetClock(time_.time, time_.frameCount);
    ForEachSystem([&](WorldSystem& s) { s.BeginFrame(); });
    // 2. Scripts created since the last frame start before anything else runs for them.
    RunPendingStarts();
    // 3. Fixed steps: scripts steer bodies, then the simulation runs, then trigger contacts
    //    are delivered when scripts may change the world freely.
    RunPhysicsSteps();
    // 4. Input is read after physics so OnFrame sees this frame's pointer.
    ForEachSystem([&](WorldSystem& s) { s.ReadInput(time_.deltaTime); });
    // 5. The scripts' frame, then engine components that follow what the scripts asked for.
    RunScriptPass(Script::kFrameHook);
    if (!paused_) ForEachSystem([&](WorldSystem& s) { s.UpdateComponents(time_.deltaTime); });
    // 6. Routines whose wait is over; while paused none is, whatever it waits for.
    if (!paused_) routines_.ResumeDue(time_.time, time_.frameCount);
    // 7. Late frame: cameras and bars follow what moved this frame.
    RunScriptPass(Script::kLateHook);
    // 8. Draw the world, then the UI and the GUI pass on top.
    ForEachSystem([&](WorldSystem& s) { s.Draw(); });
    ForEachSystem([&](WorldSystem& s) { s.GuiPass(); });
    // 9. Destruction and scene loads last, so nothing in the frame saw a half-removed object.
    FlushDestroys();
    // Copies kept for reuse are made one a frame, so a scene that asks for many at set-up
    // spreads their cost over its first frames.
    scene_->TopUpPools();
    ApplySceneLoad();
    CompactScriptLists();
    ForEachSystem([&](WorldSystem& s) { s.EndFrame(); });
    ForEachSystem([&](WorldSystem& s) { s.Present(); });
}

void World::Redraw() {
    MakeCurrent();
    ForEachSystem([&](WorldSystem& s) { s.Draw(); });
    ForEachSystem([&](WorldSystem& s) { s.GuiPass(); });
    ForEachSystem([&](WorldSystem& s) { s.Present(); });
}

World::Clock World::clock() const {
    return {time_.time, time_.fixedTime, time_.realTime, time_.frameCount, physicsAccumulator_};
}

void World::RestoreClock(const Clock& clock) {
    time_.time = clock.time;
    time_.fixedTime = clock.fixedTime;
    time_.realTime = clock.realTime;
    time_.frameCount = clock.frameCount;
    physicsAccumulator_ = clock.physicsAccumulator;
}

void World::ApplyPause() {
    if (paused_ == wantPaused_) return;
    paused_ = wantPaused_;
    ForEachSystem([&](WorldSystem& s) { s.PauseChanged(paused_); });
}

void World::AdvanceTime(float frameTime) {
    float dt = std::isfinite(frameTime) ? std::clamp(frameTime, 0.0f, time_.maxDeltaTime) : 0.0f;
    time_.frameDeltaTime = dt;
    time_.realTime += dt;
    ++time_.frameCount;
    if (paused_) {
        time_.deltaTime = 0;
        return;
    }
    time_.deltaTime = dt;
    time_.time += dt;
    physicsAccumulator_ += dt;
}

void World::RunPendingStarts() {
    const size_t count = pendingStarts_.size();
    for (size_t i = 0; i < count; ++i) {
        Script* s = pendingStarts_[i];
        if (!s) continue;
        pendingStarts_[i] = nullptr;
        s->startQueued_ = false;
        if (s->started_ || !s->isActiveAndEnabled()) continue;
        s->started_ = true;
        s->OnStart();
    }
    std::erase(pendingStarts_, nullptr);
}

void World::RunPhysicsSteps() {
    const float step = time_.fixedDeltaTime;
    if (step <= 0 || paused_) return;
    // A small tolerance keeps 1/60 s frames from drifting into a missed step.
    const double epsilon = 1e-7;
    int guard = static_cast<int>(std::ceil(time_.maxDeltaTime / step)) + 1;
    while (physicsAccumulator_ + epsilon >= step && guard-- > 0) {
        physicsAccumulator_ -= step;
        time_.inPhysicsStep = true;
        RunScriptPass(Script::kPhysicsHook);
        ForEachSystem([&](WorldSystem& s) { s.BeforePhysicsStep(step); });
        ForEachSystem([&](WorldSystem& s) { s.PhysicsStep(step); });
        ForEachSystem([&](WorldSystem& s) { s.AfterPhysicsStep(step); });
        time_.fixedTime += step;
        time_.inPhysicsStep = false;
    }
    if (physicsAccumulator_ < 0) physicsAccumulator_ = 0;
}

int World::PassOf(uint32_t hook) {
    switch (hook) {
        case Script::kFrameHook: return 0;
        case Script::kPhysicsHook: return 1;
        case Script::kLateHook: return 2;
        case Script::kGuiHook: return 3;
        default: return -1;
    }
}

// Iterates a stable prefix: scripts registered during the pass run from the next pass on;
// unregistered ones leave a hole and are skipped.
void World::RunScriptPass(uint32_t hook) {
    const std::vector<Script*>& list = passes_[PassOf(hook)];
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Script* s = list[i];
        if (!s || !s->running() || (paused_ && !s->runsWhilePaused_)) continue;
        switch (hook) {
            case Script::kFrameHook: s->OnFrame(); break;
            case Script::kPhysicsHook: s->OnPhysicsStep(); break;
            case Script::kLateHook: s->OnLateFrame(); break;
            default: break;
        }
    }
}

void World::RunGuiPass(GuiEvent& event) {
    const std::vector<Script*>& list = passes_[PassOf(Script::kGuiHook)];
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Script* s = list[i];
        if (s && s->running() && (!paused_ || s->runsWhilePaused_)) s->OnGuiPass(event);
    }
}

void World::DeliverTriggerContact(Entity& entity, Collider& other) {
    if (!entity.activeInHierarchy()) return;
    Handle target = entity.handle();
    for (size_t i = 0; i < entity.components().size(); ++i) {
        auto* s = dynamic_cast<Script*>(entity.components()[i].get());
        if (s && (s->hooks_ & Script::kTriggerHook) && s->created_ && s->isActiveAndEnabled()) s->OnTriggerContact(other);
        // A hook may have destroyed the entity's components (never the entity itself: that
        // is deferred), so re-check the entity before going on.
        if (!Object::Resolve(target)) return;
    }
}

void World::RegisterScript(Script* script) {
    if (script->registered_) return;
    script->registered_ = true;
    for (uint32_t hook : {Script::kFrameHook, Script::kPhysicsHook, Script::kLateHook, Script::kGuiHook}) {
        if (!(script->hooks_ & hook)) continue;
        std::vector<Script*>& list = passes_[PassOf(hook)];
        script->passIndex_[PassOf(hook)] = list.size();
        list.push_back(script);
    }
}

void World::UnregisterScript(Script* script) {
    if (script->registered_) {
        script->registered_ = false;
        for (int pass = 0; pass < kPassCount; ++pass) {
            if (script->hooks_ & (1u << pass)) passes_[pass][script->passIndex_[pass]] = nullptr;
        }
        scriptsDirty_ = true;
    }
    if (script->startQueued_) {
        script->startQueued_ = false;
        std::replace(pendingStarts_.begin(), pendingStarts_.end(), script, static_cast<Script*>(nullptr));
    }
}

void World::QueueStart(Script* script) {
    if (script->startQueued_ || script->started_) return;
    script->startQueued_ = true;
    pendingStarts_.push_back(script);
}

void World::CompactScriptLists() {
    if (!scriptsDirty_) return;
    scriptsDirty_ = false;
    for (int pass = 0; pass < kPassCount; ++pass) {
        std::vector<Script*>& list = passes_[pass];
        size_t out = 0;
        for (Script* s : list) {
            if (!s) continue;
            s->passIndex_[pass] = out;
            list[out++] = s;
        }
        list.resize(out);
    }
}

void World::Destroy(Entity* entity, float delay) {
    if (!entity) return;
    if (delay > 0) delayedDestroys_.push_back({time_.time + delay, entity->handle()});
    else destroyQueue_.push_back(entity->handle());
}

void World::Destroy(Component* component, float delay) {
    if (!component) return;
    if (delay > 0) delayedDestroys_.push_back({time_.time + delay, component->handle()});
    else destroyQueue_.push_back(component->handle());
}

void World::FlushDestroys() {
    if (!delayedDestroys_.empty()) {
        size_t out = 0;
        for (const DelayedDestroy& d : delayedDestroys_) {
            if (d.time <= time_.time + 1e-9) destroyQueue_.push_back(d.target);
            else delayedDestroys_[out++] = d;
        }
        delayedDestroys_.resize(out);
    }
    // OnDestroy hooks may queue more destroys; they are flushed in this same pass.
    for (size_t i = 0; i < destroyQueue_.size(); ++i) {
        Object* object = Object::Resolve(destroyQueue_[i]);
        if (!object) continue;
        if (auto* entity = dynamic_cast<Entity*>(object)) {
            if (!entity->destroyQueued_) entity->scene().Free(entity);
        } else if (auto* component = dynamic_cast<Component*>(object)) {
            component->entity().RemoveComponent(component);
        }
    }
    destroyQueue_.clear();
}

void World::SetBuildList(std::vector<SceneDefinition> scenes) { buildList_ = std::move(scenes); }

const std::string& World::SceneNameAt(int index) const {
    static const std::string none;
    return index >= 0 && index < sceneCountInBuildSettings() ? buildList_[static_cast<size_t>(index)].name : none;
}

int World::SceneIndexOf(std::string_view name) const {
    for (size_t i = 0; i < buildList_.size(); ++i) {
        if (buildList_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

void World::LoadScene(std::string_view name) {
    int index = SceneIndexOf(name);
    if (index < 0) {
        Log::Error("Scene '" + std::string(name) + "' is not in the build list");
        return;
    }
    pendingScene_ = index;
}

void World::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Log::Error("Scene index " + std::to_string(buildIndex) + " is not in the build list");
        return;
    }
    pendingScene_ = buildIndex;
}

SceneLoadOperation* World::LoadSceneAsync(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Log::Error("Scene index " + std::to_string(buildIndex) + " is not in the build list");
        return nullptr;
    }
    // Finished operations are kept a while so a script holding one still reads isDone.
    std::erase_if(asyncLoads_, [](const auto& op) { return op->done_; });
    auto op = std::make_unique<SceneLoadOperation>();
    op->buildIndex_ = buildIndex;
    asyncLoads_.push_back(std::move(op));
    return asyncLoads_.back().get();
}

void World::LoadSceneNow(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Log::Error("Scene index " + std::to_string(buildIndex) + " is not in the build list");
        return;
    }
    SwitchScene(buildIndex);
}

void World::ApplySceneLoad() {
    int target = pendingScene_;
    pendingScene_ = -1;
    SceneLoadOperation* released = nullptr;
    for (auto& op : asyncLoads_) {
        if (!op->done_ && op->allowSceneActivation) {
            released = op.get();
            break;
        }
    }
    if (target < 0 && released) target = released->buildIndex_;
    if (target < 0) return;
    SwitchScene(target);
    // A direct load supersedes background loads still waiting; the released one is done.
    if (released) released->done_ = true;
}

void World::SwitchScene(int buildIndex) {
    MakeCurrent();
    for (WorldSystem* s : orderedSystems_) s->SceneUnloading(*scene_);
    std::unique_ptr<Scene> old = std::move(scene_);
    scene_ = std::make_unique<Scene>(*this, buildList_[static_cast<size_t>(buildIndex)].name, buildIndex);
    old.reset();
    FlushDestroys();
    destroyQueue_.clear();
    delayedDestroys_.clear();
    CompactScriptLists();
    // The new scene starts running: a pause belonged to the scene that asked for it.
    wantPaused_ = false;
    ApplyPause();
    ++sceneLoadCount_;
    for (WorldSystem* s : orderedSystems_) s->SceneBuilding(*scene_);
    buildList_[static_cast<size_t>(buildIndex)].build(*scene_);
    for (WorldSystem* s : orderedSystems_) s->SceneLoaded(*scene_);
}

}  // namespace engine
