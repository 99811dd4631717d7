#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace engine {

class Collider;
class GuiEvent;
struct RoutineTask;

// Base of the game's scripts. All hooks are optional; declare the ones you override public.
// The world calls only the hooks a script class overrides (detected when it is added).
//   OnCreate      once, when the script first exists on an active entity (or the entity
//                 first becomes active); OnActivate follows it and every later activation
//   OnStart       once, before the script's first OnFrame
//   OnFrame / OnPhysicsStep / OnLateFrame / OnGuiPass   every frame / step / after frame / GUI pass
//   OnTriggerContact   when a trigger contact involving this entity begins (physics step)
//   OnDeactivate  when deactivated or disabled; OnDestroy on destruction
class Script : public Component {
public:
    Script() = default;
    Script(const Script& other)
        : Component(other), hooks_(other.hooks_), runsWhilePaused_(other.runsWhilePaused_) {}
    ~Script() override;

    virtual void OnCreate() {}
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    virtual void OnStart() {}
    virtual void OnFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnLateFrame() {}
    virtual void OnTriggerContact(Collider&) {}
    virtual void OnGuiPass(GuiEvent&) {}
    virtual void OnDestroy() {}

    // Runs the routine's first step now; it then belongs to this script.
    RoutineId StartRoutine(Routine routine);
    // As StartRoutine, and the routine also ends (untouched) once `guard` is destroyed: for
    // routines that act on another object than their host.
    RoutineId StartRoutine(Routine routine, const Object& guard);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineId id) const;

    // A script that runs while the world is paused (a pause menu): its OnFrame, OnLateFrame and
    // OnGuiPass still run; its routines wait like every other, as they wait on the game clock.
    void SetRunsWhilePaused(bool runs) { runsWhilePaused_ = runs; }
    bool runsWhilePaused() const { return runsWhilePaused_; }

    bool created() const { return created_; }
    bool started() const { return started_; }

    enum Hook : uint32_t {
        kFrameHook = 1,
        kPhysicsHook = 2,
        kLateHook = 4,
        kGuiHook = 8,
        kTriggerHook = 16,
    };
    template <class T>
    static constexpr uint32_t HooksOf() {
        uint32_t m = 0;
        if constexpr (!std::is_same_v<decltype(&T::OnFrame), void (Script::*)()>) m |= kFrameHook;
        if constexpr (!std::is_same_v<decltype(&T::OnPhysicsStep), void (Script::*)()>) m |= kPhysicsHook;
        if constexpr (!std::is_same_v<decltype(&T::OnLateFrame), void (Script::*)()>) m |= kLateHook;
        if constexpr (!std::is_same_v<decltype(&T::OnGuiPass), void (Script::*)(GuiEvent&)>) m |= kGuiHook;
        if constexpr (!std::is_same_v<decltype(&T::OnTriggerContact), void (Script::*)(Collider&)>)
            m |= kTriggerHook;
        return m;
    }
    uint32_t hooks() const { return hooks_; }
    // True while the script takes part in frames: active, enabled, started.
    bool running() const { return started_ && isActiveAndEnabled(); }

protected:
    // Resets a kept copy's script from the original's (EntityPool): the fields are assigned, so
    // lists and strings keep their storage; the bookkeeping below is the copy's own.
    Script& operator=(const Script& other) {
        Component::operator=(other);
        hooks_ = other.hooks_;
        return *this;
    }
    void OnActiveChanged(bool active) override;

private:
    friend class World;
    friend class Entity;
    friend class Scene;
    friend class EntityPool;
    friend class RoutineScheduler;

    uint32_t hooks_ = kFrameHook | kPhysicsHook | kLateHook | kGuiHook | kTriggerHook;
    bool created_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool registered_ = false;
    bool runsWhilePaused_ = false;
    RoutineTask* firstTask_ = nullptr;
    size_t passIndex_[4] = {};
};

}  // namespace engine
