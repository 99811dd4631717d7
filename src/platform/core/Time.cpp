/*
 * Answers each call from the current world's TimeState, looked up afresh, so a change of world
 * shows at once.
 */
#include "platform/core/Time.h"

#include "platform/core/World.h"

namespace engine {
namespace {
const TimeState& Clock() {
    // Stands in when there is no current world: times read 0 and the fixed step keeps its default
    // 0.02.
    static const TimeState idle;
    World* w = World::Current();
    return w ? w->time() : idle;
}
}  // namespace

float Time::deltaTime() {
    const TimeState& t = Clock();
    return t.inPhysicsStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::time() { return static_cast<float>(Clock().time); }
double Time::timeAsDouble() { return Clock().time; }
float Time::fixedDeltaTime() { return Clock().fixedDeltaTime; }
float Time::unscaledDeltaTime() { return Clock().frameDeltaTime; }
int64_t Time::frameCount() { return Clock().frameCount; }
float Time::realtimeSinceStartup() { return static_cast<float>(Clock().realTime); }

}  // namespace engine
