/*
 * Ties the navigation sources and agents of a world to one crowd. Changes to the sources only set
 * a dirty flag, and the mesh is rebuilt, or taken from the cache, at the next scene load, update
 * or query that needs it. Each update places agents that are not in the crowd yet, hands over
 * their limits, steps the crowd and writes the resulting positions to the entities. An agent's
 * runtime record links it to the crowd: an index of -1 means not placed, and its destination
 * outlives being taken out and placed again.
 */
#include "platform/nav/NavMeshSystem.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/nav/NavMeshSource.h"

namespace engine {
namespace {

// An entity this close to the mesh (after baseOffset) counts as on it.
constexpr float kPlacementRange = 2.0f;
const Vector3 kPlacementExtents{kPlacementRange, kPlacementRange, kPlacementRange};
// Further than this from where the agent last put it, the entity was moved by someone else.
constexpr float kMovedByOthersSqr = 1e-6f;

bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Non-finite input becomes the lower bound, so a NaN speed ends up as 0 and never reaches Detour.
float Clamped(float v, float lo, float hi) { return std::isfinite(v) ? std::clamp(v, lo, hi) : lo; }

// `hold` stops an agent through its speed alone; it stays in the crowd, where others still steer
// around it, and keeps its path.
NavAgentParams LimitsOf(const NavAgent& agent, bool hold) {
    NavAgentParams p;
    p.radius = Clamped(agent.radius, 0.05f, NavCrowd::kMaxAgentRadius);
    p.height = Clamped(agent.height, 0.1f, 100.0f);
    p.maxAcceleration = Clamped(agent.acceleration, 0.0f, 1000.0f);
    p.maxSpeed = hold ? 0.0f : Clamped(agent.speed, 0.0f, 1000.0f);
    return p;
}

// Subtracted when going from the entity to the mesh and added on the way back; both directions
// must use it or the entity would drift in height.
Vector3 BaseOffset(const NavAgent& agent) { return {0, Clamped(agent.baseOffset, -100.0f, 100.0f), 0}; }

}  // namespace

NavMeshSystem::NavMeshSystem(World&) : crowd_(std::make_unique<NavCrowd>()) {}

NavMeshSystem::~NavMeshSystem() = default;

bool NavMeshSystem::hasMesh() const { return crowd_->loaded(); }

void NavMeshSystem::Build() {
    dirty_ = false;
    // Loading empties the crowd; every agent is placed again below.
    for (NavAgent* agent : agents_) agent->runtime_.crowdIndex = -1;
    const auto start = std::chrono::steady_clock::now();
    boxes_.clear();
    // Boxes are gathered in registration order, which is part of the cache key.
    for (const NavMeshSource* source : sources_) {
        if (source->isActiveAndEnabled()) boxes_.push_back(source->WorldBox());
    }
    NavMeshCache::Tile tile = NavMeshCache::Find(boxes_, settings);
    const bool cached = tile != nullptr;
    if (!cached) {
        tile = std::make_shared<const std::vector<unsigned char>>(NavMeshBuilder::Build(boxes_, settings));
        // An empty tile is stored as well, so a layout without walkable ground is not built again
        // each time.
        NavMeshCache::Store(boxes_, settings, tile);
    }
    if (!crowd_->Load(*tile) && !boxes_.empty()) Log::Warning("Navigation mesh: the sources leave no walkable ground");
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    char line[96];
    std::snprintf(line, sizeof(line), "Navigation mesh %s in %.2f ms from %zu sources", cached ? "reused" : "built",
                  ms, boxes_.size());
    Log::Debug(line);
    // Placing also asks again for each agent's stored destination, so journeys continue on the new
    // mesh.
    for (const NavAgent* agent : agents_) TryPlace(*agent);
}

void NavMeshSystem::BuildIfChanged() {
    if (dirty_) Build();
}

void NavMeshSystem::SceneLoaded(Scene&) { BuildIfChanged(); }

// The order matters: limits go in before the crowd steps so that they apply to this frame, and
// positions are read only afterwards.
void NavMeshSystem::UpdateComponents(float dt) {
    BuildIfChanged();
    if (!crowd_->loaded()) return;
    for (const NavAgent* agent : agents_) {
        // An agent whose entity was moved is taken out, and TryPlace below adds it again at the
        // new spot. A disabled one is refused there and stays out.
        if (agent->runtime_.crowdIndex >= 0 && (!agent->isActiveAndEnabled() || MovedByOthers(*agent))) Unplace(*agent);
        if (TryPlace(*agent)) ApplyLimits(*agent);
    }
    crowd_->Update(dt);
    for (const NavAgent* agent : agents_) {
        if (agent->runtime_.crowdIndex >= 0) WritePosition(*agent);
    }
}

void NavMeshSystem::AddSource(NavMeshSource* source) {
    sources_.push_back(source);
    // Only marks the mesh as outdated, so a scene that adds a hundred sources pays for one build.
    dirty_ = true;
}

void NavMeshSystem::RemoveSource(NavMeshSource* source) {
    std::erase(sources_, source);
    dirty_ = true;
}

void NavMeshSystem::AddAgent(NavAgent* agent) { agents_.push_back(agent); }

void NavMeshSystem::RemoveAgent(NavAgent* agent) {
    // The crowd slot must be released while the agent's index is still known.
    Unplace(*agent);
    std::erase(agents_, agent);
}

void NavMeshSystem::AgentActiveChanged(const NavAgent& agent, bool active) {
    // While sources are pending, placing waits for the build: scenes add agents and geometry
    // in any order.
    if (!active) Unplace(agent);
    else if (!dirty_) TryPlace(agent);
}

// Puts the agent into the crowd if it can be and returns whether it is there; an agent already
// placed returns at once, so callers may call it freely before using the index. A failed attempt
// is repeated on later updates.
bool NavMeshSystem::TryPlace(const NavAgent& agent) {
    NavAgent::Runtime& r = agent.runtime_;
    if (r.crowdIndex >= 0) return true;
    if (!crowd_->loaded() || !agent.isActiveAndEnabled()) return false;
    const Vector3 at = agent.transform().position() - BaseOffset(agent);
    if (!IsFinite(at)) return false;
    const std::optional<Vector3> nearest = crowd_->FindNearest(at, kPlacementExtents);
    // The search box reaches about 3.46 units at its corners, so the distance is checked again to
    // keep the range at 2 in every direction.
    if (!nearest || glm::distance(*nearest, at) > kPlacementRange) return false;
    r.appliedParams = LimitsOf(agent, agent.isStopped);
    r.crowdIndex = crowd_->Add(*nearest, r.appliedParams);
    if (r.crowdIndex < 0) {
        if (!r.warnedCrowdFull) Log::Warning("Navigation: more than 32 agents, " + agent.entity().name() + " stays put");
        // Placing is tried again every update, so without this mark the warning would repeat each
        // frame.
        r.warnedCrowdFull = true;
        return false;
    }
    // Stores where the entity is now, not the snapped mesh point. MovedByOthers then sees no
    // change, and the next WritePosition brings the entity onto the mesh.
    r.lastWrittenPosition = agent.transform().position();
    if (r.hasDestination) {
        if (const std::optional<Vector3> target = crowd_->RequestTarget(r.crowdIndex, r.destination)) r.destination = *target;
    }
    return true;
}

void NavMeshSystem::Unplace(const NavAgent& agent) {
    NavAgent::Runtime& r = agent.runtime_;
    if (r.crowdIndex < 0) return;
    crowd_->Remove(r.crowdIndex);
    r.crowdIndex = -1;
}

bool NavMeshSystem::MovedByOthers(const NavAgent& agent) const {
    const Vector3 d = agent.transform().position() - agent.runtime_.lastWrittenPosition;
    // Compares squared lengths to save a root; the limit amounts to 0.001 units.
    return glm::dot(d, d) > kMovedByOthersSqr;
}

void NavMeshSystem::ApplyLimits(const NavAgent& agent) {
    NavAgent::Runtime& r = agent.runtime_;
    const int i = r.crowdIndex;
    bool hold = agent.isStopped;
    // Waits for the plan, as the distance would otherwise be measured along a path that may not
    // lead to the new destination. With a stopping distance of 2 and 1.8 left the agent holds;
    // pushed back out to 2.5, it drives on.
    if (!hold && agent.stoppingDistance > 0 && r.hasDestination && !crowd_->PathPending(i))
        hold = crowd_->RemainingDistance(i) <= agent.stoppingDistance;
    const NavAgentParams limits = LimitsOf(agent, hold);
    if (limits != r.appliedParams) {
        crowd_->SetParams(i, limits);
        r.appliedParams = limits;
    }
    crowd_->LimitVelocity(i, limits.maxSpeed);
}

void NavMeshSystem::WritePosition(const NavAgent& agent) {
    NavAgent::Runtime& r = agent.runtime_;
    const Vector3 position = crowd_->Position(r.crowdIndex) + BaseOffset(agent);
    // Leaves the transform of a resting agent untouched.
    if (position == r.lastWrittenPosition) return;
    agent.transform().SetPosition(position);
    // Reads the value back instead of keeping `position`, so rounding inside the transform is not
    // taken for a move by someone else.
    r.lastWrittenPosition = agent.transform().position();
}

// False has two outcomes: an agent that cannot be placed yet remembers the target and heads for it
// once placed, while a placed agent with no mesh near the target keeps its former destination.
bool NavMeshSystem::SetDestination(const NavAgent& agent, const Vector3& target) {
    if (!IsFinite(target)) return false;
    BuildIfChanged();
    NavAgent::Runtime& r = agent.runtime_;
    if (!TryPlace(agent)) {
        r.destination = target;
        r.hasDestination = true;
        return false;
    }
    const std::optional<Vector3> reachable = crowd_->RequestTarget(r.crowdIndex, target);
    if (!reachable) return false;
    r.destination = *reachable;
    r.hasDestination = true;
    return true;
}

// An enabled agent in the crowd sees its entity moved by others and is put back at the new
// place in the next update.
bool NavMeshSystem::Move(const NavAgent& agent, const Vector3& offset) {
    if (!IsFinite(offset)) return false;
    BuildIfChanged();
    if (!crowd_->loaded()) return false;
    const Vector3 base = BaseOffset(agent);
    const Vector3 at = agent.transform().position() - base;
    if (!IsFinite(at)) return false;
    const std::optional<Vector3> moved = crowd_->MoveAlongSurface(at, at + offset, kPlacementExtents);
    if (!moved) return false;
    agent.transform().SetPosition(*moved + base);
    return true;
}

// More than a query: it may build the mesh and place the agent.
bool NavMeshSystem::IsOnMesh(const NavAgent& agent) {
    BuildIfChanged();
    return TryPlace(agent);
}

float NavMeshSystem::RemainingDistance(const NavAgent& agent) {
    const NavAgent::Runtime& r = agent.runtime_;
    if (!r.hasDestination) return 0;
    // Infinity keeps an agent off the mesh from passing for one that has arrived; 0 is returned
    // only without a destination or at its end.
    if (!IsOnMesh(agent)) return std::numeric_limits<float>::infinity();
    // Until the plan is ready the corridor may still be the old one, so the straight line to the
    // new destination serves as the estimate.
    if (crowd_->PathPending(r.crowdIndex)) return glm::distance(crowd_->Position(r.crowdIndex), r.destination);
    return crowd_->RemainingDistance(r.crowdIndex);
}

bool NavMeshSystem::PathPending(const NavAgent& agent) const {
    return agent.runtime_.crowdIndex >= 0 && crowd_->PathPending(agent.runtime_.crowdIndex);
}

bool NavMeshSystem::HasPath(const NavAgent& agent) const {
    return agent.runtime_.crowdIndex >= 0 && crowd_->HasPath(agent.runtime_.crowdIndex);
}

Vector3 NavMeshSystem::SteeringTarget(const NavAgent& agent) const {
    const int i = agent.runtime_.crowdIndex;
    // An agent outside the crowd steers towards its own position, which gives callers a zero
    // direction.
    return i >= 0 ? crowd_->SteeringTarget(i) + BaseOffset(agent) : agent.transform().position();
}

Vector3 NavMeshSystem::Velocity(const NavAgent& agent) const {
    return agent.runtime_.crowdIndex >= 0 ? crowd_->Velocity(agent.runtime_.crowdIndex) : Vector3(0);
}

}  // namespace engine
