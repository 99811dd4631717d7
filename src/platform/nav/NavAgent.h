#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/nav/NavAgentParams.h"

namespace engine {

class NavMeshSystem;

// Moves its entity over the navigation mesh towards a destination, steering around obstacles
// and other agents (one crowd per world, up to 32 agents). Each frame, after the scripts'
// OnFrame, an enabled agent writes its entity's world position: x and z from the crowd, y from
// the mesh surface plus baseOffset. It never rotates the entity.
//
// Disabling the component leaves the entity to others (physics may push it). Enabling it again
// puts the agent where the entity then is: on the mesh if that is within 2 units of it,
// otherwise isOnNavMesh() stays false, re-checked every frame, until the entity is near the
// mesh again. Moving the entity while the agent is enabled moves the agent the same way.
class NavAgent final : public Component {
public:
    // Top speed in units per second, settable at any time; 0 holds the agent where it is but
    // keeps its destination. Speed drops take hold at once, rises follow `acceleration`.
    float speed = 3.5f;
    float acceleration = 8.0f;
    // Degrees per second, for the game's own turning: the agent does not turn its entity.
    float angularSpeed = 120.0f;
    // The agent holds once the path left to its destination is this short.
    float stoppingDistance = 0.0f;
    float radius = 1.2f;
    float height = 2.0f;
    // Height of the entity's origin above the mesh surface.
    float baseOffset = 0.0f;
    // Holds the agent (destination kept) while true.
    bool isStopped = false;

    // Plans a path to the reachable mesh point nearest `target` (replanning if one was set).
    // False, with the old destination kept, if no mesh lies within 100 units of it. An agent
    // that is disabled or off the mesh remembers the target, heads for it once it is back on
    // the mesh, and returns false.
    bool SetDestination(const Vector3& target);
    // Moves the entity by `offset` over the mesh surface, stopping at and sliding along the
    // mesh's edges (walls, obstacles), also while the agent is disabled: a shoved car stays on
    // the mesh. The entity's height follows the surface plus baseOffset. False, without
    // moving, when no mesh lies within 2 units of the entity. Meant for short steps (a frame's
    // motion): a long one may find its way round an obstacle.
    bool Move(const Vector3& offset);
    // The point the agent is heading for: the target given, moved onto the mesh once the agent
    // is on it.
    const Vector3& destination() const { return runtime_.destination; }
    bool isOnNavMesh() const;
    // Path distance left to the destination along the path's corners; 0 on arrival or without a
    // destination; infinite while the agent is off the mesh.
    float remainingDistance() const;
    bool pathPending() const;
    bool hasPath() const;
    Vector3 velocity() const;
    // Where the agent is steering now: the next corner of its path (at the entity's height
    // above the mesh), or the destination on a straight run; the entity's own position when
    // it has no path or is off the mesh.
    Vector3 steeringTarget() const;

    void Fields(FieldVisitor& v) override;

protected:
    void OnAttach() override;
    void OnDetach() override;
    void OnActiveChanged(bool active) override;

private:
    friend class NavMeshSystem;

    // Owned by NavMeshSystem. A copy starts fresh: a clone made by Instantiate is a new agent,
    // outside the crowd and without a destination.
    struct Runtime {
        Runtime() = default;
        Runtime(const Runtime&) {}
        Runtime& operator=(const Runtime&) { return *this; }

        int crowdIndex = -1;
        bool hasDestination = false;
        bool warnedCrowdFull = false;
        Vector3 destination{0};
        Vector3 lastWrittenPosition{0};
        NavAgentParams appliedParams;
    };

    NavMeshSystem& system() const;

    // Mutable: queries may place the agent on the mesh first (a lazy build or an off-mesh
    // re-check).
    mutable Runtime runtime_;
};

}  // namespace engine
