#include "movement/BothMovingV2.h"

#include <cmath>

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
    if (ChaseGoesOn()) {
        TargetMoving();
        randomMoving = false;
    } else {
        if (!randomMoving) {
            MoveToRandomPoint();
            randomMoving = true;
        }
        if (nav->remainingDistance() < 0.1f && !nav->pathPending()) MoveToRandomPoint();
    }
    SmoothRotate();
    FollowAgentHeading();
    // 0 for a destination on the body itself.
    angle = math::Angle(transform().forward(), randomDestination - own);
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
        distance = glm::distance(own, p->transform().position());
        if (!(distance < kChaseDistance) || !targetMoving) continue;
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

void BothMovingV2::MoveToRandomPoint() {
    engine::NavAgent* nav = agent.get();
    if (!nav || !nav->enabled()) return;
    if (_waypointList.empty()) {
        engine::Log::Warning("Move points list is empty.");
        return;
    }
    StartRoutine(DelayTimerZero());
    const int index = engine::Random::Range(0, static_cast<int>(_waypointList.size()));
    // A waypoint destroyed since the start leaves the destination as it was.
    const Entity* waypoint = _waypointList[static_cast<size_t>(index)].get();
    if (!waypoint) return;
    randomDestination = waypoint->transform().position();
    nav->SetDestination(randomDestination);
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
// for a sharp turn, towards its destination, so that the turn ends and the car speeds up.
void BothMovingV2::FollowAgentHeading() {
    engine::NavAgent* nav = agent.get();
    if (!nav || !nav->enabled()) return;
    const Vector3 velocity = nav->velocity();
    Vector3 flat(velocity.x, 0, velocity.z);
    if (!(glm::dot(flat, flat) > kTurningSpeed * kTurningSpeed)) {
        const Vector3 toDestination = randomDestination - transform().position();
        flat = {toDestination.x, 0, toDestination.z};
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
