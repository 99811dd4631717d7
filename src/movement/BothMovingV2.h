#pragma once
#include <array>
#include <cstddef>
#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Script.h"
#include "platform/nav/NavAgent.h"

namespace game {

class ParentCalculater;

// Drives a computer-driven car's body with its navigation agent: roams between random
// waypoints and chases a car that comes within 15 units and is no healthier (fewer or as
// many attached details). A new chase can start only 4 seconds after the last one; chasing
// counts into `timer`, and after 8 seconds of it the car roams until a waypoint pick's
// 8-second reset clears the timer. The car nearly stops while the next corner of its path
// lies more than 45 degrees off its heading. Outside Play the agent's speed is held at 0; once
// its own car is dead the agent is switched off. A knock-back (a saw's shove) slides the body over the
// navigation mesh, slowing as a sliding car does, whether or not the agent is on. A roaming car
// counts a waypoint reached within kArrivalRadius and heads on for one ahead of it; one that
// has got nowhere for kProgressWindow backs off and heads elsewhere, and a chase that has not
// closed in for as long is given up.
class BothMovingV2 : public engine::Script {
public:
    static constexpr float kChaseDistance = 15;
    static constexpr float kChaseLock = 4;
    static constexpr float kChaseBudget = 8;
    static constexpr float kCruiseSpeed = 3.5f;
    // A car turns on the move, in an arc about a unit across at the agent's 120 degrees a
    // second: nearly stopped (0.1), it spun on the spot for a second and a half at each turn
    // about, and cars that turned about often went nowhere.
    static constexpr float kTurningSpeed = 2.0f;
    static constexpr float kResumeSpeed = 4;
    static constexpr float kSharpTurn = 45;
    // Units per second lost each second by a shoved car: the player's car, shoved alike,
    // slides about as far on its tyres.
    static constexpr float kKnockBackFriction = 28;
    // Two cars heading for one waypoint cannot both come within a hand's breadth of it: each
    // would push at the other for good. An agent is 1.2 units in radius.
    static constexpr float kArrivalRadius = 2;
    // A roaming car that moved less than kMinProgress in kProgressWindow seconds is pressing
    // against an obstacle or another car, or circling a turn it cannot make: well under the
    // lab's five seconds for a stuck bot, and a cruising car covers seven units in that time.
    static constexpr float kProgressWindow = 2;
    static constexpr float kMinProgress = 1;
    // Centre to centre, a saw reaches a car about 4.6 units off.
    static constexpr float kFightReach = 5;
    // The shortest leg to a next waypoint: two seconds of cruising.
    static constexpr float kMinLeg = 7;
    // Backing off is a shove against the heading: it slides about v²/(2·friction) = 0.9 units,
    // clear of what it was pressing against.
    static constexpr float kBackOffSpeed = 7;

    engine::Ref<engine::Entity> _mainTarget;
    engine::Ref<engine::Entity> targetParent;

private:
    engine::Ref<engine::NavAgent> agent;

public:
    std::vector<engine::Ref<engine::Entity>> _waypointList;
    std::vector<engine::Ref<engine::Entity>> _players;

private:
    float angle = 0;
    engine::Vector3 randomDestination{0};

public:
    float timer = 0;
    engine::Ref<engine::Entity> _thisParent;

private:
    float distance = 0;

public:
    bool targetMoving = true;

private:
    bool onceSpeed = false;
    bool randomMoving = false;

public:
    float yrotlocked = 0;
    bool navCheck = false;

    void OnStart() override;
    void OnFrame() override;
    void Fields(engine::FieldVisitor& v) override;

    engine::Routine DelayTargetMoingTrue();
    engine::Routine DelayTimerZero();

    // Shoves the body with this velocity (units per second, horizontal), replacing a shove
    // still under way.
    void KnockBack(const engine::Vector3& velocity);
    const engine::Vector3& knockBack() const { return knockBack_; }

    bool roaming() const { return randomMoving; }
    const engine::Vector3& destination() const { return randomDestination; }

private:
    engine::Vector3 knockBack_{0};
    static constexpr size_t kProgressSamples = 5;
    static constexpr float kSampleEvery = kProgressWindow / (kProgressSamples - 1);
    struct ProgressSample {
        engine::Vector3 at{0};
        // From the chased car.
        float gap = 0;
    };
    std::array<ProgressSample, kProgressSamples> trail_{};
    size_t next_ = 0;
    size_t samples_ = 0;
    float sampleClock_ = 0;
    // The car chased while the samples were taken; none while roaming.
    engine::Ref<engine::Entity> watched_;
    int waypointIndex_ = -1;

    void Slide();
    void StartChases(const engine::Vector3& own);
    bool ChaseGoesOn() const;
    void TargetMoving();
    void MoveToRandomPoint();
    void WatchProgress(const engine::Vector3& own);
    void HeadForWaypoint(const engine::Vector3& heading);
    int PickWaypoint(const engine::Vector3& heading) const;
    void SmoothRotate();
    void FollowAgentHeading();
    int OwnHealth() const;
    bool OwnCarDead() const;
};

}  // namespace game
