/*
 * Forwards the agent's calls and life-cycle events to the world's NavMeshSystem, which answers the
 * path and movement queries and keeps its per-agent state in runtime_. OnAttach registers the
 * agent by pointer, and OnDetach must take it out again.
 */
#include "platform/nav/NavAgent.h"

#include "platform/core/World.h"
#include "platform/nav/NavMeshSystem.h"

namespace engine {

NavMeshSystem& NavAgent::system() const { return world().System<NavMeshSystem>(); }

bool NavAgent::SetDestination(const Vector3& target) { return system().SetDestination(*this, target); }

bool NavAgent::Move(const Vector3& offset) { return system().Move(*this, offset); }

bool NavAgent::isOnNavMesh() const { return system().IsOnMesh(*this); }

float NavAgent::remainingDistance() const { return system().RemainingDistance(*this); }

bool NavAgent::pathPending() const { return system().PathPending(*this); }

bool NavAgent::hasPath() const { return system().HasPath(*this); }

Vector3 NavAgent::velocity() const { return system().Velocity(*this); }

Vector3 NavAgent::steeringTarget() const { return system().SteeringTarget(*this); }

// The strings are the names the visitor sees. isStopped and runtime_ are not visited.
void NavAgent::Fields(FieldVisitor& v) {
    v("speed", speed);
    v("acceleration", acceleration);
    v("angularSpeed", angularSpeed);
    v("stoppingDistance", stoppingDistance);
    v("radius", radius);
    v("height", height);
    v("baseOffset", baseOffset);
}

void NavAgent::OnAttach() { system().AddAgent(this); }

void NavAgent::OnDetach() {
    // FindSystem can return null, unlike system(), which returns a reference; there is then
    // nothing to leave.
    if (auto* s = world().FindSystem<NavMeshSystem>()) s->RemoveAgent(this);
}

void NavAgent::OnActiveChanged(bool active) {
    if (auto* s = world().FindSystem<NavMeshSystem>()) s->AgentActiveChanged(*this, active);
}

}  // namespace engine
