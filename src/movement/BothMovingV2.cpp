#include "movement/BothMovingV2.h"

#include <cmath>
#include <limits>

#include "combat/ParentCalculater.h"
#include "flow/PlayState.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace game {

using engine::Entity;
using engine::Vector3;
namespace math = engine::math;

namespace {

// The damage state of the car whose body is `body` (the body's parent is the car root).
const ParentCalculater* CarOfBody(const Entity& body) {
    const Entity* root = body.parent();
    return root ? root->Get<ParentCalculater>() : nullptr;
}

bool CarDead(const Entity& body) {
    const ParentCalculater* car = CarOfBody(body);
    return !car || car->_dieForUi;
}

}  // namespace

void BothMovingV2::Fields(engine::FieldVisitor& v) {
    v("_mainTarget", _mainTarget);
    v("targetParent", targetParent);
    v("agent", agent);
    v("_waypointList", _waypointList);
    v("_players", _players);
    v("timer", timer);
    v("_thisParent", _thisParent);
    v("targetMoving", targetMoving);
    v("yrotlocked", yrotlocked);
    v("navCheck", navCheck);
}

void BothMovingV2::OnStart() {
    agent = entity().Get<engine::NavAgent>();
    if (!agent) {
        engine::Log::Error("BothMovingV2: the NavAgent component is missing on " + entity().name());
        return;
    }
    if (const Entity* points = targetParent.get()) {
        for (engine::Transform* child : points->transform().children()) _waypointList.emplace_back(&child->entity());
    }
}

int BothMovingV2::OwnHealth() const {
    const Entity* root = _thisParent.get();
    const ParentCalculater* car = root ? root->Get<ParentCalculater>() : nullptr;
    return car ? car->attachedCount() : 0;
}

bool BothMovingV2::OwnCarDead() const {
    const Entity* root = _thisParent.get();
    const ParentCalculater* car = root ? root->Get<ParentCalculater>() : nullptr;
    return car && car->_dieForUi;
}

void BothMovingV2::OnFrame() {
    engine::NavAgent* nav = agent.get();
    if (!nav) return;
    // A dead car's body is shrunk away; its agent must not roam on as an invisible obstacle.
    if (OwnCarDead()) {
        nav->SetEnabled(false);
        return;
    }
    Slide();
    if (navCheck && nav->isOnNavMesh()) {
        nav->isStopped = false;
        nav->speed = kResumeSpeed;
        navCheck = false;
    }
    if (!IsPlaying() || !nav->enabled()) {
        nav->speed = 0;
        return;
    }
    if (!onceSpeed) {
        nav->speed = kCruiseSpeed;
        onceSpeed = true;
    }
    const Vector3 own = transform().position();
    StartChases(own);
    // The chase is judged by the distance to its own target, not to whichever car was looked at
    // last: that one flipped the car between chasing and roaming, each flip a new sharp turn.
    const Entity* target = _mainTarget.get();
    distance = target ? glm::distance(own, target->transform().position()) : std::numeric_limits<float>::infinity();
    if (ChaseGoesOn()) {
        TargetMoving();
        randomMoving = false;
    } else {
        if (!randomMoving) {
            MoveToRandomPoint();
            randomMoving = true;
        }
        if (nav->remainingDistance() < kArrivalRadius && !nav->pathPending()) MoveToRandomPoint();
    }
    WatchProgress(own);
    SmoothRotate();
    FollowAgentHeading();
    // Against the path's next corner, not the far destination: a path that first leads away
    // from its end round an obstacle would otherwise hold the car at the turning speed, each
    // turn towards the end undone by the next stretch of path. 0 for a corner on the body.
    angle = math::Angle(transform().forward(), nav->steeringTarget() - own);
}

void BothMovingV2::KnockBack(const Vector3& velocity) {
    knockBack_ = {velocity.x, 0, velocity.z};
    if (!std::isfinite(knockBack_.x) || !std::isfinite(knockBack_.z)) knockBack_ = Vector3(0);
}

// The mesh stops the slide at walls and obstacles; a body that finds no mesh under it ends
// the shove where it is.
void BothMovingV2::Slide() {
    const float speed = glm::length(knockBack_);
    if (!(speed > 0)) return;
    engine::NavAgent* nav = agent.get();
    const float dt = engine::Time::deltaTime();
    if (!nav || !nav->Move(knockBack_ * dt)) {
        knockBack_ = Vector3(0);
        return;
    }
    const float slower = speed - kKnockBackFriction * dt;
    knockBack_ = slower > 0 ? knockBack_ * (slower / speed) : Vector3(0);
}

void BothMovingV2::StartChases(const Vector3& own) {
    const int ownHealth = OwnHealth();
    for (const engine::Ref<Entity>& candidate : _players) {
        Entity* p = candidate.get();
        if (!p) continue;
        if (!(glm::distance(own, p->transform().position()) < kChaseDistance) || !targetMoving) continue;
        const ParentCalculater* car = CarOfBody(*p);
        if (!car || car->_dieForUi || ownHealth < car->attachedCount()) continue;
        _mainTarget = p;
        targetMoving = false;
        StartRoutine(DelayTargetMoingTrue());
    }
}

bool BothMovingV2::ChaseGoesOn() const {
    const Entity* target = _mainTarget.get();
    return distance < kChaseDistance && timer < kChaseBudget && target && !CarDead(*target);
}

void BothMovingV2::TargetMoving() {
    engine::NavAgent* nav = agent.get();
    const Entity* target = _mainTarget.get();
    if (!target || !nav || !nav->enabled()) return;
    timer += engine::Time::deltaTime();
    randomDestination = target->transform().position();
    nav->SetDestination(randomDestination);
}

void BothMovingV2::MoveToRandomPoint() { HeadForWaypoint(transform().forward()); }

void BothMovingV2::HeadForWaypoint(const Vector3& heading) {
    engine::NavAgent* nav = agent.get();
    if (!nav || !nav->enabled()) return;
    if (_waypointList.empty()) {
        engine::Log::Warning("Move points list is empty.");
        return;
    }
    StartRoutine(DelayTimerZero());
    const int index = PickWaypoint(heading);
    if (index < 0) return;
    waypointIndex_ = index;
    const Entity* waypoint = _waypointList[static_cast<size_t>(index)].get();
    randomDestination = waypoint->transform().position();
    nav->SetDestination(randomDestination);
}

// A waypoint drawn at random from those along `heading` and a leg's length away; without one,
// from all but the one just left. A waypoint behind the car meant turning on the spot, and a
// near one another turn soon after: a car doing that goes nowhere. -1 when every waypoint
// is gone (the destination then stays as it was).
int BothMovingV2::PickWaypoint(const Vector3& heading) const {
    const Vector3 own = transform().position();
    auto fits = [&](size_t i, bool onlyAhead) {
        const Entity* w = _waypointList[i].get();
        if (!w || static_cast<int>(i) == waypointIndex_) return false;
        const Vector3 to = w->transform().position() - own;
        const Vector3 flat(to.x, 0, to.z);
        return !onlyAhead ||
               (glm::dot(flat, flat) >= kMinLeg * kMinLeg && glm::dot(flat, Vector3(heading.x, 0, heading.z)) > 0);
    };
    for (const bool onlyAhead : {true, false}) {
        int eligible = 0;
        for (size_t i = 0; i < _waypointList.size(); ++i) eligible += fits(i, onlyAhead) ? 1 : 0;
        if (eligible == 0) continue;
        int pick = engine::Random::Range(0, eligible);
        for (size_t i = 0; i < _waypointList.size(); ++i) {
            if (fits(i, onlyAhead) && pick-- == 0) return static_cast<int>(i);
        }
    }
    const Entity* current = waypointIndex_ >= 0 ? _waypointList[static_cast<size_t>(waypointIndex_)].get() : nullptr;
    return current ? waypointIndex_ : -1;
}

namespace {

float FlatDistance(const Vector3& a, const Vector3& b) { return glm::length(Vector3(a.x - b.x, 0, a.z - b.z)); }

}  // namespace

// Samples where the car is every kSampleEvery seconds, over kProgressWindow. A roaming car that
// has got nowhere in that time and is not on its way now backs off and heads back the way it
// came: what held it lies ahead. A chase that has gone round in circles without closing in on
// its target, out of a saw's reach of it, is given up (its budget spent, new chases locked
// out as after a chase start): two cars chasing each other round go roaming instead.
void BothMovingV2::WatchProgress(const Vector3& own) {
    Entity* target = randomMoving ? nullptr : _mainTarget.get();
    if (target != watched_.get()) {
        watched_ = target;
        samples_ = 0;
    }
    sampleClock_ += engine::Time::deltaTime();
    if (sampleClock_ < kSampleEvery && samples_ > 0) return;
    sampleClock_ = 0;
    const float gap = target ? FlatDistance(own, target->transform().position()) : 0;
    const size_t newest = (next_ + kProgressSamples - 1) % kProgressSamples;
    const Vector3 recent = trail_[newest].at;
    trail_[next_] = {own, gap};
    next_ = (next_ + 1) % kProgressSamples;
    if (++samples_ < kProgressSamples) return;
    const ProgressSample& oldest = trail_[next_];
    if (target) {
        const bool circling = FlatDistance(own, oldest.at) < 2 * kMinProgress;
        if (circling && gap > kFightReach && oldest.gap - gap < kMinProgress) {
            timer = kChaseBudget;
            samples_ = 0;
            // No new chase at once either: the lock a chase start sets.
            if (targetMoving) {
                targetMoving = false;
                StartRoutine(DelayTargetMoingTrue());
            }
        }
        return;
    }
    if (FlatDistance(own, oldest.at) >= kMinProgress || FlatDistance(own, recent) >= kMinProgress / 2) return;
    const Vector3 back = -transform().forward();
    KnockBack(back * kBackOffSpeed);
    HeadForWaypoint(back);
    samples_ = 0;
}

void BothMovingV2::SmoothRotate() {
    engine::NavAgent* nav = agent.get();
    if (!nav || !nav->enabled()) return;
    const Vector3 velocity = nav->velocity();
    const bool moving = glm::dot(velocity, velocity) > 0.01f;
    // A crowd agent held to the turning speed moves at 0.1 or less, so the moving test alone
    // would hold a slowed car at that speed for good.
    if (moving || nav->speed == kTurningSpeed) nav->speed = angle > kSharpTurn ? kTurningSpeed : kCruiseSpeed;
    if (!moving) return;
    transform().SetRotation(math::Slerp(transform().rotation(), math::LookRotation(glm::normalize(velocity)),
                                        engine::Time::deltaTime() * 0.1f));
}

// Our navigation agents never turn their entity (a crowd agent only moves it), so the car is
// turned here, at the agent's angular speed: to face where its agent goes, or, while slowed
// for a sharp turn, towards the path's next corner, so that the turn ends and the car speeds up.
void BothMovingV2::FollowAgentHeading() {
    engine::NavAgent* nav = agent.get();
    if (!nav || !nav->enabled()) return;
    const Vector3 velocity = nav->velocity();
    Vector3 flat(velocity.x, 0, velocity.z);
    if (!(glm::dot(flat, flat) > kTurningSpeed * kTurningSpeed)) {
        const Vector3 toCorner = nav->steeringTarget() - transform().position();
        flat = {toCorner.x, 0, toCorner.z};
    }
    if (!(glm::dot(flat, flat) > 1e-6f)) return;
    transform().SetRotation(math::RotateTowards(transform().rotation(), math::LookRotation(flat),
                                                nav->angularSpeed * engine::Time::deltaTime()));
}

engine::Routine BothMovingV2::DelayTargetMoingTrue() {
    co_await engine::WaitSeconds(kChaseLock);
    targetMoving = true;
}

engine::Routine BothMovingV2::DelayTimerZero() {
    co_await engine::WaitSeconds(kChaseBudget);
    timer = 0;
}

}  // namespace game
