/*
 * Decides each frame where to steer and whether to reverse. Decide runs the stuck watch, then a
 * Glance if one is due, and builds the direction from what the last glance left behind: fleeing_
 * with fleeHeading_, or prey_ with preySeenAt_. Timers hold absolute times on the caller's clock,
 * with -1 for not set. Random draws come from one generator, so their order is part of what a seed
 * reproduces.
 */
#include "app/autopilot/DrivingPlan.h"

#include <cmath>
#include <limits>

namespace app {

using engine::Vector2;

namespace {

// Inside this band along a wall the heading bends back towards the middle.
constexpr float kWallBand = 7;

// A vector too short to have a clear direction gives the fallback, which also avoids dividing by
// zero.
Vector2 NormalisedOr(Vector2 v, Vector2 fallback) {
    const float length = glm::length(v);
    return length > 1e-4f ? v / length : fallback;
}

}  // namespace

void DrivingPlan::Reset(uint32_t seed) {
    // Must come before the first Between, which draws from this generator.
    random_.Seed(seed);
    fleeFraction_ = static_cast<float>(Between(kFleeFractionMin, kFleeFractionMax));
    nextGlance_ = -1;
    nextHealthLook_ = -1;
    fleeing_ = false;
    calmSince_ = -1;
    prey_ = -1;
    preyUntil_ = -1;
    anchorTime_ = -1;
    reverseUntil_ = -1;
}

DrivingPlan::Decision DrivingPlan::Decide(double now, const CarSight& self, float healthFraction,
                                          std::span<const CarSight> bots) {
    Decision decision;
    decision.reverse = WatchForStuck(now, self.position);
    if (nextGlance_ < 0 || now >= nextGlance_) Glance(now, self, healthFraction, bots);
    decision.fleeing = fleeing_;
    if (fleeing_) {
        decision.direction = NormalisedOr(fleeHeading_ + WallPush(self.position), self.forward);
        return decision;
    }
    if (prey_ < 0 || static_cast<size_t>(prey_) >= bots.size()) {
        // With no prey chosen the car heads for the origin, the middle of the arena.
        decision.direction = NormalisedOr(-self.position + WallPush(self.position), self.forward);
        return decision;
    }
    if (PreyAlive(bots)) {
        preySeenAt_ = bots[static_cast<size_t>(prey_)].position;
        decision.target = prey_;
    }
    decision.direction = NormalisedOr(preySeenAt_ - self.position, self.forward);
    return decision;
}

void DrivingPlan::Glance(double now, const CarSight& self, float healthFraction, std::span<const CarSight> bots) {
    nextGlance_ = now + Between(kGlanceMinSeconds, kGlanceMaxSeconds);
    const bool chasing = !fleeing_ && PreyAlive(bots);
    // A player who is fleeing or has no living prey checks health at every glance; a chasing one
    // waits for nextHealthLook_.
    if (!chasing || now >= nextHealthLook_) LookAtHealth(now, healthFraction);
    if (fleeing_) {
        if (ThreatNear(self, bots)) {
            calmSince_ = -1;
        } else if (calmSince_ < 0) {
            calmSince_ = now;
        } else if (now - calmSince_ >= kCalmSeconds) {
            // The threshold drops below the present health, or the next look would start the
            // flight again. Calming down at 0.35 sets it to 0.25.
            fleeFraction_ = healthFraction - kCourageStep;
            fleeing_ = false;
        }
    }
    if (fleeing_) {
        prey_ = -1;
        fleeHeading_ = FleeHeading(self, bots);
        return;
    }
    // A living prey is kept until its attention time runs out; a dead one is replaced at this
    // glance.
    if (PreyAlive(bots) && now < preyUntil_) return;
    prey_ = ChoosePrey(self, bots);
    preyUntil_ = now + Between(kAttentionMinSeconds, kAttentionMaxSeconds);
    if (prey_ >= 0) preySeenAt_ = bots[static_cast<size_t>(prey_)].position;
}

void DrivingPlan::LookAtHealth(double now, float healthFraction) {
    nextHealthLook_ = now + Between(kHealthLookMinSeconds, kHealthLookMaxSeconds);
    const bool wasFleeing = fleeing_;
    fleeing_ = healthFraction < fleeFraction_;
    // Only a new flight restarts the calm clock; a repeated look during one leaves it running.
    if (fleeing_ && !wasFleeing) calmSince_ = -1;
}

int DrivingPlan::ChoosePrey(const CarSight& self, std::span<const CarSight> bots) {
    int best = -1;
    float bestScore = std::numeric_limits<float>::max();
    for (size_t i = 0; i < bots.size(); ++i) {
        if (!bots[i].alive) continue;
        const float distance = glm::distance(bots[i].position, self.position);
        const float stronger = static_cast<float>(bots[i].health - self.health) / kHealthPerUnit;
        // The lowest score wins. Leaving the errors aside, a bot 10 away with 6 more health than
        // the player scores 10 + 2 = 12, while one 11 away with 9 less scores 11 - 3 = 8 and is
        // chosen. Distance and strength are misjudged separately.
        const float score = distance * static_cast<float>(Between(1 - kJudgementError, 1 + kJudgementError)) +
                            stronger * static_cast<float>(Between(1 - kJudgementError, 1 + kJudgementError));
        if (score < bestScore) {
            bestScore = score;
            best = static_cast<int>(i);
        }
    }
    return best;
}

bool DrivingPlan::PreyAlive(std::span<const CarSight> bots) const {
    return prey_ >= 0 && static_cast<size_t>(prey_) < bots.size() && bots[static_cast<size_t>(prey_)].alive;
}

bool DrivingPlan::ThreatNear(const CarSight& self, std::span<const CarSight> bots) const {
    for (const CarSight& bot : bots) {
        if (bot.alive && glm::distance(bot.position, self.position) <= kThreatRange) return true;
    }
    return false;
}

Vector2 DrivingPlan::FleeHeading(const CarSight& self, std::span<const CarSight> bots) const {
    Vector2 away(0, 0);
    for (const CarSight& bot : bots) {
        if (!bot.alive) continue;
        const Vector2 offset = self.position - bot.position;
        const float distance = glm::length(offset);
        if (distance > kThreatRange || distance < 1e-3f) continue;
        // Closer bots push harder.
        away += offset / (distance * distance);
    }
    return NormalisedOr(away, self.forward);
}

// Grows from 0 at the band's inner edge to 2 at the wall, enough to outweigh a unit flee heading.
// With a half size of 50 the band starts at 43, and x = 46.5 gives a push of -1. Each axis is
// handled alone, so a corner pushes on both.
Vector2 DrivingPlan::WallPush(Vector2 position) const {
    Vector2 push(0, 0);
    const float inner = arenaHalfSize_ - kWallBand;
    for (int axis = 0; axis < 2; ++axis) {
        const float p = position[axis];
        if (std::abs(p) > inner) push[axis] = -std::copysign((std::abs(p) - inner) / kWallBand, p) * 2;
    }
    return push;
}

// The car counts as stuck when it stays within kStuckDistance of the anchor for stuckAfter_
// seconds. Moving further sets a new anchor and draws a new patience.
bool DrivingPlan::WatchForStuck(double now, Vector2 position) {
    if (now < reverseUntil_) return true;
    if (anchorTime_ < 0 || glm::distance(position, anchor_) > kStuckDistance) {
        anchor_ = position;
        anchorTime_ = now;
        stuckAfter_ = Between(kStuckMinSeconds, kStuckMaxSeconds);
        return false;
    }
    if (now - anchorTime_ < stuckAfter_) return false;
    reverseUntil_ = now + kReverseSeconds;
    anchor_ = position;
    // The clock restarts when reversing ends, so backing off is not counted as being stuck.
    // Noticed at 11.5 s, the car reverses until 12.4 s and the next wait counts from there.
    anchorTime_ = reverseUntil_;
    return true;
}

double DrivingPlan::Between(double min, double max) { return min + (max - min) * random_.NextFloat01(); }

}  // namespace app
