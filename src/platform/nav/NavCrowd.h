#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/nav/NavAgentParams.h"

namespace engine {

// The Detour runtime of one world: the navigation mesh, a query object and the crowd that
// steers the agents on it. Agents are addressed by the index Add returned, valid until Remove
// or the next Load. Nothing here allocates after Load.
class NavCrowd {
public:
    static constexpr int kMaxAgents = 32;
    static constexpr float kMaxAgentRadius = 3.0f;

    NavCrowd();
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    // Replaces the mesh with a tile from NavMeshBuilder (copied) and empties the crowd. False
    // (and no mesh) if the tile is empty or Detour rejects it.
    bool Load(const std::vector<unsigned char>& tile);
    void Unload();
    bool loaded() const;

    // The nearest point on the mesh inside the box of these half-extents around `point`.
    std::optional<Vector3> FindNearest(const Vector3& point, const Vector3& halfExtents) const;

    // From the mesh point nearest `start` (within these half-extents) towards `end`, over the
    // mesh surface: the walk stops at the mesh's edges and slides along them. Nothing when no
    // mesh lies near `start`.
    std::optional<Vector3> MoveAlongSurface(const Vector3& start, const Vector3& end, const Vector3& halfExtents) const;

    // `position` must be on the mesh (from FindNearest). Returns -1 when the crowd is full.
    int Add(const Vector3& position, const NavAgentParams& params);
    void Remove(int index);
    void SetParams(int index, const NavAgentParams& params);
    // Plans towards the mesh point nearest `target`, searching wide around it. Returns that
    // point, or nothing (and no change) when no mesh lies near the target.
    std::optional<Vector3> RequestTarget(int index, const Vector3& target);
    // Caps the agent's current velocity so a lowered speed (down to 0) takes hold at once
    // rather than at the acceleration limit.
    void LimitVelocity(int index, float maxSpeed);
    void Update(float dt);

    Vector3 Position(int index) const;
    Vector3 Velocity(int index) const;
    // The next corner of the agent's path (its target when the path is straight), or its
    // position without a path.
    Vector3 SteeringTarget(int index) const;
    bool PathPending(int index) const;
    bool HasPath(int index) const;
    // Path length from the agent to the end of its planned path, along the path's corners.
    float RemainingDistance(int index) const;

private:
    struct Detour;
    std::unique_ptr<Detour> detour_;
};

}  // namespace engine
