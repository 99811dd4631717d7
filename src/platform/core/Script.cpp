/*
 * Turns activation changes into the script's create, activate and deactivate hooks, and forwards
 * its routine calls to the world's scheduler with the script as host.
 */
#include "platform/core/Script.h"

#include "platform/core/Entity.h"
#include "platform/core/World.h"

namespace engine {

Script::~Script() {
    // Tasks hold a plain pointer to their host, so they must be unlinked before it goes.
    if (firstTask_) entity().world().routines().StopAllOf(this);
}

void Script::OnActiveChanged(bool active) {
    World& w = world();
    if (active) {
        if (!created_) {
            // Set before OnCreate runs, so switching the script off and on inside that hook cannot
            // create it twice.
            created_ = true;
            w.RegisterScript(this);
            OnCreate();
            // OnCreate may have switched us off again.
            if (!isActiveAndEnabled()) return;
        }
        OnActivate();
        if (!started_) w.QueueStart(this);
    } else if (created_) {
        OnDeactivate();
    }
}

RoutineId Script::StartRoutine(Routine routine) {
    return world().routines().Start(this, std::move(routine), nullptr);
}

RoutineId Script::StartRoutine(Routine routine, const Object& guard) {
    return world().routines().Start(this, std::move(routine), &guard);
}

void Script::StopRoutine(RoutineId id) { world().routines().Stop(id); }

void Script::StopAllRoutines() {
    if (firstTask_) world().routines().StopAllOf(this);
}

bool Script::IsRoutineRunning(RoutineId id) const { return world().routines().IsRunning(id); }

}  // namespace engine
