#pragma once
#include <cstdint>
#include <span>

#include "app/autopilot/CarSight.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"

namespace app {

// How the autopilot drives, as a player with a human's limits does. The player takes in the
// arena in glances, a fraction of a second to a second apart: only then does it notice that
// its prey has died, pick a new one or choose where to run; between glances it follows its
// prey with its eyes (steering at it every frame) or holds its escape heading. It hunts the
// bot that looks nearest for its strength, judged by eye (a damaged bot draws it from further
// off, but the judgement is rough), and stays on it for a few seconds of attention even when a
// better prey comes by. While chasing it looks at its own health bar only every second or
// few; once the bar is red (the threshold differs a little from match to match) it runs from
// the bots close by, and when none has been near for a while it takes heart and hunts again,
// running next only at a lower health. Walls push the heading back to the middle; a car that
// has not got anywhere for a moment backs off in reverse gear. Deterministic for the seed
// given to Reset; no allocation.
class DrivingPlan {
public:
    static constexpr float kThreatRange = 16;
    // Health points worth one unit of distance when choosing the prey.
    static constexpr float kHealthPerUnit = 3;
    // How far the eye's estimates of distance and strength may be off, as a share of each.
    static constexpr float kJudgementError = 0.35f;
    static constexpr double kGlanceMinSeconds = 0.35;
    static constexpr double kGlanceMaxSeconds = 1.1;
    static constexpr double kAttentionMinSeconds = 2.5;
    static constexpr double kAttentionMaxSeconds = 7;
    // While chasing, the own health bar is looked at this often.
    static constexpr double kHealthLookMinSeconds = 1;
    static constexpr double kHealthLookMaxSeconds = 3;
    // The share of its health (the bar's fraction) below which the player runs; the bar
    // turns red at 0.4.
    static constexpr float kFleeFractionMin = 0.38f;
    static constexpr float kFleeFractionMax = 0.45f;
    // Running with no bot within kThreatRange for this long, the player hunts again; it runs
    // next when its health is this much lower.
    static constexpr double kCalmSeconds = 3;
    static constexpr float kCourageStep = 0.1f;
    static constexpr float kStuckDistance = 1.2f;
    // How long the car sits still before the player notices it is stuck.
    static constexpr double kStuckMinSeconds = 1.0;
    static constexpr double kStuckMaxSeconds = 2.0;
    static constexpr double kReverseSeconds = 0.9;

    struct Decision {
        // Unit world direction (x, z) to steer towards.
        engine::Vector2 direction{0, 1};
        bool reverse = false;
        // The living bot being hunted (index into the bots given), or -1.
        int target = -1;
        bool fleeing = false;
    };

    // `arenaHalfSize`: the floor spans [-half, half] on x and z.
    explicit DrivingPlan(float arenaHalfSize) : arenaHalfSize_(arenaHalfSize) {}

    // A new match: forgets the prey and the stuck watch and draws this match's temper.
    void Reset(uint32_t seed);
    // `bots` keep their indices for the whole match.
    Decision Decide(double now, const CarSight& self, float healthFraction, std::span<const CarSight> bots);

    float fleeFraction() const { return fleeFraction_; }

private:
    void Glance(double now, const CarSight& self, float healthFraction, std::span<const CarSight> bots);
    void LookAtHealth(double now, float healthFraction);
    int ChoosePrey(const CarSight& self, std::span<const CarSight> bots);
    bool PreyAlive(std::span<const CarSight> bots) const;
    bool ThreatNear(const CarSight& self, std::span<const CarSight> bots) const;
    engine::Vector2 FleeHeading(const CarSight& self, std::span<const CarSight> bots) const;
    engine::Vector2 WallPush(engine::Vector2 position) const;
    bool WatchForStuck(double now, engine::Vector2 position);
    double Between(double min, double max);

    float arenaHalfSize_;
    engine::RandomGenerator random_;
    float fleeFraction_ = kFleeFractionMax;
    double nextGlance_ = -1;
    double nextHealthLook_ = -1;
    bool fleeing_ = false;
    // Since when no bot has been near while running; -1 while one is.
    double calmSince_ = -1;
    engine::Vector2 fleeHeading_{0, 1};
    int prey_ = -1;
    double preyUntil_ = -1;
    // Where the prey was last seen alive: a prey that dies is driven at until the next glance.
    engine::Vector2 preySeenAt_{0, 0};
    engine::Vector2 anchor_{0, 0};
    double anchorTime_ = -1;
    double stuckAfter_ = kStuckMinSeconds;
    double reverseUntil_ = -1;
};

}  // namespace app
