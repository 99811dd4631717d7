/*
 * Wraps one Detour navigation mesh, a query object and a crowd behind plain engine types. Load
 * copies a serialised tile into a new mesh and builds the query and the crowd on top of it; until
 * that succeeds the other calls find nothing or do nothing. Agents are reached by slot index,
 * which the Agent helper checks before the agent calls touch the crowd. RequestTarget only files a
 * request, and the path is planned during later Update calls, so steering and distance results
 * follow from those updates.
 */
#include "platform/nav/NavCrowd.h"

#include <cstring>

#include "DetourAlloc.h"
#include "DetourCommon.h"
#include "DetourCrowd.h"
#include "DetourNavMesh.h"
#include "DetourNavMeshQuery.h"

namespace engine {
namespace {

constexpr int kQueryNodes = 2048;
// Corners looked at for the remaining distance; a longer path counts the rest as a straight
// line from the last corner, which is exact on open ground and a small underestimate otherwise.
constexpr int kDistanceCorners = 32;
// Half-extents, tried in this order by RequestTarget: a target on or beside the mesh is settled by
// the small box, and the large one is searched only when that finds nothing.
constexpr float kNearTargetExtents[3] = {2.0f, 4.0f, 2.0f};
constexpr float kWideTargetExtents[3] = {100.0f, 50.0f, 100.0f};

Vector3 ToVector(const float* v) { return {v[0], v[1], v[2]}; }

struct MeshDeleter {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
    void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
};

// The ranges grow with the agent's size: a radius of 1.2 looks 14.4 units around for neighbours
// and walls and shortens its path over up to 36 units. Fields not set here stay zero from the
// braces, which selects the crowd's query filter 0 and avoidance set 0.
dtCrowdAgentParams ToDetour(const NavAgentParams& p) {
    dtCrowdAgentParams d{};
    d.radius = p.radius;
    d.height = p.height;
    d.maxSpeed = p.maxSpeed;
    d.maxAcceleration = p.maxAcceleration;
    d.collisionQueryRange = p.radius * 12.0f;
    d.pathOptimizationRange = p.radius * 30.0f;
    // Takes effect only together with DT_CROWD_SEPARATION in the flags below.
    d.separationWeight = 2.0f;
    d.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                    DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    return d;
}

}  // namespace

struct NavCrowd::Detour {
    // Destroyed bottom-up: the crowd and the query go before the mesh they point into.
    std::unique_ptr<dtNavMesh, MeshDeleter> mesh;
    std::unique_ptr<dtNavMeshQuery, MeshDeleter> query;
    std::unique_ptr<dtCrowd, MeshDeleter> crowd;
    // Left at Detour's defaults, which pass a polygon only if it has some flag set; the mesh
    // builder gives walkable polygons one and leaves the others at 0.
    dtQueryFilter filter;
    // Scratch space for RemainingDistance, kept here so a call needs no allocation. Each call
    // overwrites the corners of the one before.
    float cornerVerts[kDistanceCorners * 3];
    unsigned char cornerFlags[kDistanceCorners];
    dtPolyRef cornerPolys[kDistanceCorners];

    // The polygon nearest `point` within `extents` and the point on it; 0 when there is none.
    dtPolyRef NearestPoly(const Vector3& point, const float* extents, float* nearest) const {
        const float center[3] = {point.x, point.y, point.z};
        dtPolyRef ref = 0;
        // A search that finds no polygon still reports success and leaves `ref` at 0, so callers
        // must test the returned reference before they read `nearest`.
        if (!query || dtStatusFailed(query->findNearestPoly(center, extents, &filter, &ref, nearest))) return 0;
        return ref;
    }

    // Turns an index into a live agent, or nullptr for an unloaded crowd, an index out of range or
    // a free slot. getAgentCount is the number of slots, not of agents in use, hence the extra
    // test of `active`.
    dtCrowdAgent* Agent(int index) const {
        if (!crowd || index < 0 || index >= crowd->getAgentCount()) return nullptr;
        dtCrowdAgent* agent = crowd->getEditableAgent(index);
        return agent && agent->active ? agent : nullptr;
    }
};

// The holder exists for the whole life of the object, so methods test the pointers inside it and
// never `detour_` itself.
NavCrowd::NavCrowd() : detour_(std::make_unique<Detour>()) {}

NavCrowd::~NavCrowd() { Unload(); }

void NavCrowd::Unload() {
    detour_->crowd.reset();
    detour_->query.reset();
    detour_->mesh.reset();
}

// Load sets the three pointers together as its last step, so the crowd alone stands for all of
// them.
bool NavCrowd::loaded() const { return detour_->crowd != nullptr; }

// Everything is built in local owners and moved into `detour_` at the end, so a failure at any
// step leaves the object unloaded rather than half filled. The old mesh is gone even then, and so
// are all earlier agent indices.
bool NavCrowd::Load(const std::vector<unsigned char>& tile) {
    Unload();
    if (tile.empty()) return false;
    // Detour patches a tile in place while linking it, so every mesh gets its own copy.
    auto* data = static_cast<unsigned char*>(dtAlloc(tile.size(), DT_ALLOC_PERM));
    if (!data) return false;
    std::memcpy(data, tile.data(), tile.size());
    std::unique_ptr<dtNavMesh, MeshDeleter> mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(data, static_cast<int>(tile.size()), DT_TILE_FREE_DATA))) {
        // The mesh takes over the copy only when init succeeds (DT_TILE_FREE_DATA makes it free
        // the tile later); up to that point it must be freed here.
        dtFree(data);
        return false;
    }
    std::unique_ptr<dtNavMeshQuery, MeshDeleter> query(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(mesh.get(), kQueryNodes))) return false;
    std::unique_ptr<dtCrowd, MeshDeleter> crowd(dtAllocCrowd());
    if (!crowd || !crowd->init(kMaxAgents, kMaxAgentRadius, mesh.get())) return false;
    // Fewer velocity samples than the library's default: a handful of cars on open roads
    // steer as well, at a third of the frame cost.
    dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(0);
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 2;
    // Set 0 is the one every agent uses, because ToDetour leaves the avoidance type at zero.
    crowd->setObstacleAvoidanceParams(0, &avoidance);
    detour_->mesh = std::move(mesh);
    detour_->query = std::move(query);
    detour_->crowd = std::move(crowd);
    return true;
}

std::optional<Vector3> NavCrowd::FindNearest(const Vector3& point, const Vector3& halfExtents) const {
    const float extents[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
    float nearest[3];
    if (!detour_->NearestPoly(point, extents, nearest)) return std::nullopt;
    return ToVector(nearest);
}

std::optional<Vector3> NavCrowd::MoveAlongSurface(const Vector3& start, const Vector3& end,
                                                  const Vector3& halfExtents) const {
    const float extents[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
    float from[3];
    // The walk begins at the snapped point `from`, not at `start`, since Detour needs a position
    // that belongs to the polygon it is given.
    const dtPolyRef ref = detour_->NearestPoly(start, extents, from);
    if (!ref) return std::nullopt;
    const float to[3] = {end.x, end.y, end.z};
    // A shove crosses a few polygons at most; the walk stops at the last one it can list.
    constexpr int kMaxVisited = 16;
    dtPolyRef visited[kMaxVisited];
    int visitedCount = 0;
    float result[3];
    const dtStatus walked =
        detour_->query->moveAlongSurface(ref, from, to, &detour_->filter, result, visited, &visitedCount, kMaxVisited);
    if (dtStatusFailed(walked)) return std::nullopt;
    // The walk keeps the start's height; the surface under the end point gives the real one.
    if (visitedCount > 0) {
        // Starts as the walk's own height, so a failed lookup leaves the result unchanged.
        float height = result[1];
        const dtPolyRef last = visited[visitedCount - 1];
        if (dtStatusSucceed(detour_->query->getPolyHeight(last, result, &height))) result[1] = height;
    }
    return ToVector(result);
}

// Also returns -1 when no mesh is loaded. Detour hands out free slots again, so an index kept
// after Remove may later name a different agent.
int NavCrowd::Add(const Vector3& position, const NavAgentParams& params) {
    if (!detour_->crowd) return -1;
    const float pos[3] = {position.x, position.y, position.z};
    const dtCrowdAgentParams p = ToDetour(params);
    return detour_->crowd->addAgent(pos, &p);
}

void NavCrowd::Remove(int index) {
    if (detour_->Agent(index)) detour_->crowd->removeAgent(index);
}

// Changes the limits in place; the agent keeps its slot, path and velocity.
void NavCrowd::SetParams(int index, const NavAgentParams& params) {
    if (!detour_->Agent(index)) return;
    const dtCrowdAgentParams p = ToDetour(params);
    detour_->crowd->updateAgentParameters(index, &p);
}

std::optional<Vector3> NavCrowd::RequestTarget(int index, const Vector3& target) {
    if (!detour_->Agent(index)) return std::nullopt;
    dtPolyRef ref = 0;
    float nearest[3];
    // A target 10 units outside the mesh edge misses the first box, which reaches 2 units
    // sideways, and is caught by the second, which reaches 100.
    for (const float* extents : {kNearTargetExtents, kWideTargetExtents}) {
        if ((ref = detour_->NearestPoly(target, extents, nearest))) break;
    }
    if (!ref || !detour_->crowd->requestMoveTarget(index, ref, nearest)) return std::nullopt;
    return ToVector(nearest);
}

void NavCrowd::LimitVelocity(int index, float maxSpeed) {
    dtCrowdAgent* agent = detour_->Agent(index);
    if (!agent) return;
    const float speed = dtVlen(agent->vel);
    // Scaling keeps the direction: a speed of 5 with a limit of 2 multiplies the velocity by 0.4.
    // A limit of 0 stops the agent dead.
    if (speed > maxSpeed) dtVscale(agent->vel, agent->vel, speed > 0 ? maxSpeed / speed : 0.0f);
}

void NavCrowd::Update(float dt) {
    if (detour_->crowd && dt > 0) detour_->crowd->update(dt, nullptr);
}

// An index without a live agent gives the origin, which looks like a real position, so callers
// check the index first.
Vector3 NavCrowd::Position(int index) const {
    const dtCrowdAgent* agent = detour_->Agent(index);
    return agent ? ToVector(agent->npos) : Vector3(0);
}

Vector3 NavCrowd::Velocity(int index) const {
    const dtCrowdAgent* agent = detour_->Agent(index);
    return agent ? ToVector(agent->vel) : Vector3(0);
}

Vector3 NavCrowd::SteeringTarget(int index) const {
    const dtCrowdAgent* agent = detour_->Agent(index);
    if (!agent) return Vector3(0);
    // The corners are those found in the last crowd update; the first three floats are the nearest
    // one.
    if (agent->ncorners > 0) return ToVector(agent->cornerVerts);
    return agent->targetState == DT_CROWDAGENT_TARGET_VALID ? ToVector(agent->targetPos) : ToVector(agent->npos);
}

// Covers the whole wait, from the request being filed until the planner's answer has been taken
// over.
bool NavCrowd::PathPending(int index) const {
    const dtCrowdAgent* agent = detour_->Agent(index);
    if (!agent) return false;
    return agent->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           agent->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           agent->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// A request still being planned counts as a path too; use PathPending to tell the two apart.
bool NavCrowd::HasPath(int index) const {
    const dtCrowdAgent* agent = detour_->Agent(index);
    return agent && agent->targetState != DT_CROWDAGENT_TARGET_NONE &&
           agent->targetState != DT_CROWDAGENT_TARGET_FAILED;
}

float NavCrowd::RemainingDistance(int index) const {
    dtCrowdAgent* agent = detour_->Agent(index);
    if (!agent) return 0;
    Detour& d = *detour_;
    const int count = agent->corridor.findCorners(d.cornerVerts, d.cornerFlags, d.cornerPolys, kDistanceCorners,
                                                  d.query.get(), &d.filter);
    // The sum starts at the agent itself: from (0,0,0) over corners (3,0,0) and (3,0,4) it is 3 +
    // 4 = 7.
    const float* previous = agent->npos;
    float distance = 0;
    for (int i = 0; i < count; ++i) {
        distance += dtVdist(previous, &d.cornerVerts[i * 3]);
        previous = &d.cornerVerts[i * 3];
    }
    // The last leg is added only if the corners stop short of the path's end. Testing `count == 0`
    // first keeps the index from becoming -1; the leg then runs straight from the agent to the
    // target.
    if (count == 0 || !(d.cornerFlags[count - 1] & DT_STRAIGHTPATH_END))
        distance += dtVdist(previous, agent->corridor.getTarget());
    return distance;
}

}  // namespace engine
